// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/OutsideText.h"

#include <cstdio>

namespace grilou {

namespace {

// The length of the valid UTF-8 sequence starting at `at`, or 0 when the
// byte there starts none (a stray continuation, an overlong form, a
// surrogate, beyond U+10FFFF, or cut short by the end of the text).
std::size_t sequenceLength(std::string_view text, std::size_t at, char32_t& point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // C0, C1 and F5 upwards are left out: they could start only overlong forms or points beyond
    // U+10FFFF.
    if (lead < 0x80) length = 1, point = lead;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2, point = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, point = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, point = lead & 0x07;
    else return 0;
    // This must precede the loop, which reads the following bytes without checking the end.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, é.
        point = (point << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF) return 0;
    return length;
}

bool isControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

std::string escaped(std::string_view bytes) {
    std::string out;
    for (char byte : bytes) {
        // Room for the backslash, the x, two digits and the final zero; the unsigned cast keeps a
        // byte above 7F to two digits.
        char text[5];
        std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(byte));
        out += text;
    }
    return out;
}

}  // namespace

std::string outsideText(std::string_view text) {
    std::string out;
    std::size_t shown = 0;  // characters of `out`
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        std::size_t length = sequenceLength(text, at, point);
        std::string piece;
        std::size_t width = 1;
        if (length == 0) {
            // Skip just one byte, so that a valid character right after a bad byte is still
            // recognised.
            length = 1;
            piece = escaped(text.substr(at, 1));
            width = piece.size();
        } else if (isControl(point)) {
            // A control may take two bytes: U+0085 is written \xc2\x85 and counts as 8 characters.
            piece = escaped(text.substr(at, length));
            width = piece.size();
        } else {
            piece = std::string(text.substr(at, length));
        }
        // Checked before appending, so an escape is never cut in half. The dots come on top of the
        // limit.
        if (shown + width > kOutsideTextShown) return out + "...";
        out += piece;
        shown += width;
        at += length;
    }
    return out;
}

}  // namespace grilou
