// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/Cp437.h"

#include <array>

namespace grilou {
namespace {

// Converts between the console's one-byte characters and Unicode, in both directions, through one
// table indexed by the byte. Going out, each code is looked up and appended as UTF-8; coming in,
// UTF-8 is decoded and the table searched backwards. Codes below 32 stand here for their pictures,
// not for control actions.
constexpr std::array<char32_t, 256> kGlyphs = {
    U' ', U'☺', U'☻',  U'♥',      U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄',
    U'↕', U'‼', U'¶',  U'§',      U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼', U' ', U'!', U'"', U'#',
    U'$', U'%', U'&',  U'\'',     U'(', U')', U'*', U'+', U',', U'-', U'.', U'/', U'0', U'1', U'2', U'3', U'4', U'5',
    U'6', U'7', U'8',  U'9',      U':', U';', U'<', U'=', U'>', U'?', U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',
    U'H', U'I', U'J',  U'K',      U'L', U'M', U'N', U'O', U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y',
    U'Z', U'[', U'\\', U']',      U'^', U'_', U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k',
    U'l', U'm', U'n',  U'o',      U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}',
    U'~', U'⌂', U'Ç',  U'ü',      U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ',  U'ô',      U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ', U'á', U'í',
    U'ó', U'ú', U'ñ',  U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│',
    U'┤', U'╡', U'╢',  U'╖',      U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├', U'─', U'┼',
    U'╞', U'╟', U'╚',  U'╔',      U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',
    U'╪', U'┘', U'┌',  U'█',      U'▄', U'▌', U'▐', U'▀', U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ',
    U'Ω', U'δ', U'∞',  U'φ',      U'ε', U'∩', U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√',
    U'ⁿ', U'²', U'■',  U'\u00A0',
};

}  // namespace

// Picks the sequence length by the size of the value: é (U+00E9) gives the two bytes C3 A9, and ♥
// (U+2665) the three bytes E2 99 A5.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t cp437ToUnicode(std::uint8_t code) { return kGlyphs[code]; }

std::string cp437ToUtf8(std::uint8_t code) {
    std::string out;
    appendUtf8(out, kGlyphs[code]);
    return out;
}

std::string cp437TextToUtf8(std::string_view text) {
    std::string out;
    // The cast matters where char is signed: a byte from 128 up would otherwise be a negative
    // index. A line feed in the text comes out as ◙.
    for (char ch : text) appendUtf8(out, kGlyphs[static_cast<std::uint8_t>(ch)]);
    return out;
}

int unicodeToCp437(char32_t glyph) {
    // Codes 0 and 32 both show a blank; a space has to give 32, and the search below leaves code 0
    // out.
    if (glyph == U' ') return ' ';
    for (std::size_t code = 1; code < kGlyphs.size(); ++code)
        if (kGlyphs[code] == glyph) return static_cast<int>(code);
    return -1;
}

std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        std::size_t len;
        // The lead byte gives the length and the top bits. For é, C3 leaves 3, and A9 then adds
        // its low six bits: 3 * 64 + 41 = 233, which the table holds at 130. The input is expected
        // to be well-formed UTF-8.
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b >> 5) == 6) {
            c = b & 0x1F;
            len = 2;
        } else if ((b >> 4) == 14) {
            c = b & 0x0F;
            len = 3;
        } else {
            c = b & 0x07;
            len = 4;
        }
        // The size check keeps a sequence cut off at the end of the text from being read past it.
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k)

            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        // Values below 128 are kept as they are, so control codes such as a line feed survive
        // instead of being searched for as pictures.
        int code = c < 0x80 ? static_cast<int>(c) : unicodeToCp437(c);
        // A character without a code becomes one "?", so each decoded character still takes one
        // cell's byte and widths can be counted in characters.
        out += static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

}  // namespace grilou
