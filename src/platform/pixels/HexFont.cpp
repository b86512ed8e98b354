// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixels/HexFont.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <istream>
#include <string_view>

#include "console/Cp437.h"
#include "console/OutsideText.h"

namespace grilou::pixels {
namespace {

// std::all_of rather than its ranges form, which the C++ library of the
// browser build lacks.
bool allHexDigits(std::string_view digits) {
    // True for an empty text as well, so the caller tests for that itself.
    return std::all_of(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    });
}

bool parseHex(std::string_view digits, unsigned long& value) {
    if (digits.empty()) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "41G"
    // would otherwise pass as 0x41. A value too large for the type fails through `ec`.
    return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

// One malformed line refuses the whole file. The error gives only the line number, and
// loadCp437Font puts the path before it.
std::optional<std::map<char32_t, TextGlyph>> readHexGlyphs(std::istream& in, std::string& error) {
    std::map<char32_t, TextGlyph> glyphs;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::string_view text = line;
        // getline leaves the carriage return of a file with CRLF line ends, which would count as a
        // bad digit.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) continue;
        const std::size_t colon = text.find(':');
        unsigned long codePoint = 0;
        const std::string_view bits = colon == std::string_view::npos ? "" : text.substr(colon + 1);
        // The missing colon is tested first, so that substr never gets npos as a length. "0041:"
        // is refused for having no bits, and "0041:123" for an odd number of digits.
        if (colon == std::string_view::npos || !parseHex(text.substr(0, colon), codePoint) || codePoint > 0x10FFFF ||
            bits.empty() || bits.size() % 2 != 0 || !allHexDigits(bits)) {
            error = "line " + std::to_string(lineNumber) + " is not CODEPOINT:BITS";
            return std::nullopt;
        }
        // Two digits make one row of 8 pixels. The format was checked before this, so a glyph of
        // another size is skipped but a malformed line is still an error.
        if (bits.size() != 2 * kGlyphHeight) continue;  // not an 8x16 glyph
        TextGlyph glyph{};
        for (int row = 0; row < kGlyphHeight; ++row) {
            unsigned long byte = 0;
            // The result needs no test, as the digits were all checked above. Row 3, for instance,
            // reads digits 6 and 7.
            parseHex(bits.substr(2 * static_cast<std::size_t>(row), 2), byte);
            glyph[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(byte);
        }
        // When a code point comes twice, the later line wins.
        glyphs[static_cast<char32_t>(codePoint)] = glyph;
    }
    return glyphs;
}

// A code without a glyph keeps an all-zero, blank one and is noted in `missing`, in rising order,
// so the caller can name the lowest by taking the first.
TextFont cp437Font(const std::map<char32_t, TextGlyph>& glyphs, std::vector<int>& missing) {
    TextFont font{};
    for (int code = 0; code < 256; ++code) {
        const auto found = glyphs.find(cp437ToUnicode(static_cast<std::uint8_t>(code)));
        if (found == glyphs.end()) missing.push_back(code);
        else font[static_cast<std::size_t>(code)] = found->second;
    }
    return font;
}

std::string hexLine(char32_t codePoint, const TextGlyph& glyph) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string line;
    // Code points of the first plane take four digits, as in Unifont's files.
    const int pointDigits = codePoint > 0xFFFF ? 6 : 4;
    // Highest digit first: for U+2588 the shifts 12, 8, 4 and 0 give "2588", while U+1F600 takes
    // six digits and gives "01F600".
    for (int shift = 4 * (pointDigits - 1); shift >= 0; shift -= 4) line += kDigits[(codePoint >> shift) & 15];
    line += ':';
    for (std::uint8_t byte : glyph) {
        // The high half goes first, so 0x3C is written "3C", as readHexGlyphs reads it back.
        line += kDigits[byte >> 4];
        line += kDigits[byte & 15];
    }
    return line;
}

std::optional<TextFont> loadCp437Font(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the glyphs " + outsideText(path);
        return std::nullopt;
    }
    std::string parseError;
    const auto glyphs = readHexGlyphs(file, parseError);
    if (!glyphs) {
        error = outsideText(path) + ": " + parseError;
        return std::nullopt;
    }
    std::vector<int> missing;
    TextFont font = cp437Font(*glyphs, missing);
    // A font with even one gap is refused, so a caller that gets a font has a glyph for each of
    // the 256 codes.
    if (!missing.empty()) {
        error = path + " has no glyph for " + std::to_string(missing.size()) + " of the 256 codes (the first is " +
                std::to_string(missing.front()) + ")";
        return std::nullopt;
    }
    return font;
}

}  // namespace grilou::pixels
