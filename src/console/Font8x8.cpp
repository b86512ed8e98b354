/*
 * Builds a table of 256 bitmaps on the first request and hands out references into it, which stay
 * valid until the program ends.
 */
#include "console/Font8x8.h"

namespace grilou {

namespace {

using Glyph = std::array<std::uint8_t, 8>;

std::array<Glyph, 256> makeFont() {
    std::array<Glyph, 256> font{};
    for (int code = 0; code < 256; ++code) {
        // Until every character has its drawing, show a plain frame.
        font[code] = Glyph{0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
    }
    // These overwrite the frames set by the loop, so they must come after it.
    font[0] = font[' '] = font[255] = Glyph{};
    font[219] = Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    font[220] = Glyph{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    font[223] = Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    font['.'] = Glyph{0, 0, 0, 0, 0, 0x18, 0x18, 0};
    return font;
}

}  // namespace

const std::array<std::uint8_t, 8>& fontGlyph(std::uint8_t code) {
    static const std::array<Glyph, 256> font = makeFont();
    return font[code];
}

}  // namespace grilou
