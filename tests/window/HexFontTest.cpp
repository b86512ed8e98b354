// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "console/Cp437.h"
#include "platform/pixels/HexFont.h"

namespace grilou::pixels {
namespace {

// Feeds the parser from a string, so the parsing tests need no file on disk; an empty result means
// the text was refused, and error then holds the reason.
std::optional<std::map<char32_t, TextGlyph>> read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return readHexGlyphs(in, error);
}

TEST(HexFont, ReadsTheNarrowGlyphsAndPassesOverTheWideOnes) {
    std::string error;
    // Each pair of hex digits is one row of eight pixels, top row first, so 32 digits make a
    // 16-row glyph: the fifth pair, 18, is a[4]. The carriage return and the empty line must not
    // upset the parser.
    const auto glyphs = read("0041:0000000018242442427E424242420000\r\n"
                             "\n"
                             "4E00:00000000000000000000000000000000000000000000000000000000000000FE\n"
                             "263b:000000003c7effdbffdbe77e3c000000\n",
                             error);
    ASSERT_TRUE(glyphs) << error;
    ASSERT_EQ(glyphs->size(), 2u);
    const TextGlyph a = glyphs->at(U'A');
    EXPECT_EQ(a[4], 0x18);
    EXPECT_EQ(a[9], 0x7E);
    EXPECT_EQ(a[15], 0x00);
    EXPECT_EQ(glyphs->at(U'☻')[7], 0xDB);  // lower-case digits too
    EXPECT_EQ(hexLine(U'A', a), "0041:0000000018242442427E424242420000");
}

TEST(HexFont, RefusesLinesThatAreNotCodePointAndBits) {
    // In turn: no colon, no bits, a code point that is not hex, one digit too few, a digit that is
    // not hex, and a code point just past Unicode's last, 10FFFF.
    for (const char* line :
         {"0041", "0041:", "zz41:00000000000000000000000000000000", "0041:0000000000000000000000000000000",
          "0041:0000000000000000000000000000000G", "110000:00000000000000000000000000000000"}) {
        std::string error;
        // A good line goes first, so the message must count lines from 1, and one bad line refuses
        // the whole text.
        EXPECT_FALSE(read(std::string("0020:00000000000000000000000000000000\n") + line + "\n", error)) << line;
        EXPECT_EQ(error, "line 2 is not CODEPOINT:BITS") << line;
    }
}

TEST(HexFont, NamesTheCodesWithoutAGlyph) {
    std::map<char32_t, TextGlyph> glyphs;
    // TextGlyph{1} sets only the top row, enough to tell a copied glyph from one left blank.
    for (int code = 0; code < 256; ++code) glyphs[cp437ToUnicode(static_cast<std::uint8_t>(code))] = TextGlyph{1};
    glyphs.erase(U'☻');
    glyphs.erase(U'█');
    std::vector<int> missing;
    const TextFont font = cp437Font(glyphs, missing);
    // The missing codes come in ascending order, as CP437 codes and not as Unicode.
    EXPECT_EQ(missing, (std::vector<int>{2, 219}));
    EXPECT_EQ(font[3][0], 1);
    EXPECT_EQ(font[2][0], 0);
}

// The glyph file shipped with the data: every code has its glyph, the
// blanks are blank and every other glyph shows something.
TEST(HexFont, TheShippedGlyphsCoverAllOfCodePage437) {
    std::string error;
    const auto font = loadCp437Font(GRILOU_FONT_FILE, error);
    ASSERT_TRUE(font) << error;
    auto blank = [](const TextGlyph& g) { return std::all_of(g.begin(), g.end(), [](auto b) { return b == 0; }); };
    for (int code = 0; code < 256; ++code) {
        // In CP437, 32 is the space and 255 the no-break space.
        const bool shouldBeBlank = code == 0 || code == 32 || code == 255;
        EXPECT_EQ(blank((*font)[static_cast<std::size_t>(code)]), shouldBeBlank) << "code " << code;
    }
    TextGlyph fullBlock;
    fullBlock.fill(0xFF);
    EXPECT_EQ((*font)[219], fullBlock);
}

// Failure is reported through an empty result and a message naming the path.
TEST(HexFont, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(loadCp437Font("/nonexistent/font.hex", error));
    EXPECT_EQ(error, "cannot read the glyphs /nonexistent/font.hex");
}

}  // namespace
}  // namespace grilou::pixels
