// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp437.h"

#include "console/Cp437.h"

namespace datatools {

// The glyphs are the game's own table, so that maps and screen always agree.
char32_t glyphOf(std::uint8_t code) { return grilou::cp437ToUnicode(code); }

std::optional<std::uint8_t> codeOf(char32_t glyph) {
    // Code 0 is never produced: a blank is 32.
    const int code = grilou::unicodeToCp437(glyph);
    // Catches negative results as well as 0, before the cast could turn one into a valid-looking
    // byte.
    if (code <= 0) return std::nullopt;
    return static_cast<std::uint8_t>(code);
}

std::optional<std::string> utf8ToCodes(std::string_view utf8, std::size_t* badAt) {
    std::string out;
    std::size_t i = 0;
    // The position reported is the byte offset of the character's lead byte, even when a later
    // byte of it is the broken one.
    auto fail = [&](std::size_t at) -> std::optional<std::string> {
        if (badAt) *badAt = at;
        return std::nullopt;
    };
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        char32_t c = 0;
        int extra = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte gives the top bits and each following byte six more: é is C3 A9, so 3
            // is shifted left by 6 and joined with 0x29 to make 0xE9.
            c = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            extra = 3;
        } else {
            // A continuation byte with no lead before it (0x80 to 0xBF) ends up here, as does 0xF8
            // and above.
            return fail(start);
        }
        for (int k = 0; k < extra; ++k) {
            if (i >= utf8.size()) return fail(start);
            const auto next = static_cast<unsigned char>(utf8[i++]);
            if ((next & 0xC0) != 0x80) return fail(start);
            c = (c << 6) | (next & 0x3F);
        }
        const auto code = codeOf(c);
        if (!code) return fail(start);
        out += static_cast<char>(*code);
    }
    return out;
}

std::string codesToUtf8(std::string_view codes) { return grilou::cp437TextToUtf8(codes); }

}  // namespace datatools
