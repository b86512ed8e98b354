// SPDX-License-Identifier: GPL-3.0-or-later
// The 8x8 character set of the picture screen.

#include <gtest/gtest.h>

#include <bitset>
#include <set>

#include "console/Font8x8.h"

namespace grilou {
namespace {

using Glyph = std::array<std::uint8_t, 8>;

int lit(const Glyph& glyph) {
    int count = 0;
    for (auto row : glyph) count += static_cast<int>(std::bitset<8>(row).count());
    return count;
}

// A code the game never draws on the picture screen keeps the frame.
const Glyph& undrawn() { return fontGlyph(128); }

TEST(Font, EveryPrintableAsciiCharacterHasItsOwnDrawing) {
    std::set<Glyph> seen;
    for (int code = 33; code <= 126; ++code) {
        const Glyph& glyph = fontGlyph(static_cast<std::uint8_t>(code));
        EXPECT_GT(lit(glyph), 0) << char(code);
        EXPECT_NE(glyph, undrawn()) << char(code);
        EXPECT_TRUE(seen.insert(glyph).second) << char(code) << " looks like another character";
    }
    EXPECT_EQ(lit(fontGlyph(' ')), 0);
    EXPECT_EQ(lit(fontGlyph(0)), 0);
}

TEST(Font, BlocksAndShades) {
    EXPECT_EQ(fontGlyph(219), (Glyph{255, 255, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(fontGlyph(220), (Glyph{0, 0, 0, 0, 255, 255, 255, 255}));
    EXPECT_EQ(fontGlyph(223), (Glyph{255, 255, 255, 255, 0, 0, 0, 0}));
    int light = lit(fontGlyph(176)), medium = lit(fontGlyph(177)), dark = lit(fontGlyph(178));
    EXPECT_LT(0, light);
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, dark);
    EXPECT_LT(dark, 64);
}

TEST(Font, LinesJoinTheirNeighbours) {
    // ─ is made of whole rows, so it joins left and right; │ is the same in
    // every row, so it joins up and down.
    const Glyph& across = fontGlyph(196);
    const Glyph& down = fontGlyph(179);
    int fullRows = 0;
    for (auto row : across) {
        EXPECT_TRUE(row == 0 || row == 255);
        fullRows += row == 255;
    }
    EXPECT_GE(fullRows, 1);
    for (auto row : down) EXPECT_EQ(row, down[0]);
    EXPECT_NE(down[0], 0);
}

TEST(Font, FacesAndTheDragon) {
    for (int code : {1, 2, 15, 16, 184}) EXPECT_NE(fontGlyph(static_cast<std::uint8_t>(code)), undrawn()) << code;
    EXPECT_GT(lit(fontGlyph(2)), lit(fontGlyph(1)));  // ☻ is the filled face
    EXPECT_NE(fontGlyph(15), fontGlyph('*'));
}

}  // namespace
}  // namespace grilou
