// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/pixels/Palette.h"
#include "platform/terminal/Terminfo.h"

namespace grilou::terminal {
namespace {

using pixels::ColorTier;
using pixels::colorTierFrom;
using pixels::Rgb;
using pixels::textColors;
using pixels::tierColorOfPalette;
using pixels::tierColorOfText;
using pixels::vgaPalette;

Rgb hex(unsigned v) {
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

TEST(TerminalPalette, TextColoursAreThePcColours) {
    const unsigned want[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(textColors()[i], hex(want[i])) << i;
        EXPECT_EQ(vgaPalette()[i], hex(want[i])) << i;
    }
}

// Landmarks of the VGA default palette: the grey ramp, the pure hues of the
// first ramp, the start of each of the nine ramps, the black tail.
TEST(TerminalPalette, VgaDefaultPalette) {
    struct Entry {
        int index;
        unsigned rgb;
    };
    const Entry entries[] = {
        {16, 0x000000},  {17, 0x141414},  {23, 0x616161},  {31, 0xFFFFFF},  {32, 0x0000FF},  {36, 0xFF00FF},
        {40, 0xFF0000},  {44, 0xFFFF00},  {48, 0x00FF00},  {52, 0x00FFFF},  {33, 0x4100FF},  {41, 0xFF4100},
        {55, 0x0041FF},  {56, 0x7D7DFF},  {80, 0xB6B6FF},  {104, 0x000071}, {128, 0x393971}, {152, 0x515171},
        {176, 0x000041}, {200, 0x202041}, {224, 0x2D2D41}, {247, 0x2D3141}, {248, 0x000000}, {255, 0x000000},
    };
    for (const Entry& e : entries) EXPECT_EQ(vgaPalette()[static_cast<std::size_t>(e.index)], hex(e.rgb)) << e.index;
}

TEST(TerminalPalette, TierColours) {
    // The fixed xterm indices for the text colours, never the themable 0..15.
    const int xterm[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(tierColorOfText(ColorTier::Xterm256, i), xterm[i]);
        EXPECT_EQ(tierColorOfPalette(ColorTier::Xterm256, i), xterm[i]);
        EXPECT_EQ(tierColorOfText(ColorTier::Ansi16, i), i);
    }
    EXPECT_EQ(tierColorOfText(ColorTier::TrueColor, 6), 0xAA5500);
    EXPECT_EQ(tierColorOfPalette(ColorTier::TrueColor, 40), 0xFF0000);
    // Nearest colours for the rest of the palette.
    EXPECT_EQ(tierColorOfPalette(ColorTier::Xterm256, 40), 196);  // pure red
    EXPECT_EQ(tierColorOfPalette(ColorTier::Xterm256, 31), 231);  // white
    EXPECT_EQ(tierColorOfPalette(ColorTier::Xterm256, 250), 16);  // black tail
    EXPECT_EQ(tierColorOfPalette(ColorTier::Ansi16, 44), 14);     // yellow
    EXPECT_EQ(tierColorOfPalette(ColorTier::Ansi16, 104), 1);     // dark blue
    EXPECT_EQ(tierColorOfPalette(ColorTier::Ansi16, 23), 8);      // mid grey
    for (int i = 16; i < 256; ++i) EXPECT_GE(tierColorOfPalette(ColorTier::Xterm256, i), 16) << i;
}

TEST(TerminalPalette, TierFromColortermThenTerminfo) {
    struct Case {
        const char* colorterm;
        int colors;
        ColorTier tier;
    };
    const Case cases[] = {
        {"truecolor", 8, ColorTier::TrueColor},    {"24bit", -1, ColorTier::TrueColor},
        {nullptr, 16777216, ColorTier::TrueColor},  // xterm-direct
        {nullptr, 256, ColorTier::Xterm256},       {"", 256, ColorTier::Xterm256},
        {"yes", 256, ColorTier::Xterm256},         {nullptr, 88, ColorTier::Ansi16},
        {nullptr, 8, ColorTier::Ansi16},           {nullptr, -1, ColorTier::Ansi16},  // no terminfo entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorTierFrom(c.colorterm, c.colors), c.tier)
            << (c.colorterm ? c.colorterm : "(none)") << " / " << c.colors;
}

// The colours of real terminfo entries, when the system has them.
TEST(TerminalPalette, TerminfoColorsOfKnownTerminals) {
    if (terminfoColors("xterm-256color") < 0) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    EXPECT_EQ(terminfoColors("xterm-256color"), 256);
    EXPECT_EQ(terminfoColors("vt100"), -1);  // no colours at all
    EXPECT_EQ(terminfoColors("no-such-terminal-grilou"), -1);
    EXPECT_EQ(terminfoColors(nullptr), -1);
}

}  // namespace
}  // namespace grilou::terminal
