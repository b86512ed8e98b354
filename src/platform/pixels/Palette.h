// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as the terminal shows them: the 16 PC text colours, the default
// 256-colour palette of the VGA picture screen, and how each is written in
// the three colour tiers a terminal may offer.

#include <array>
#include <cstdint>

namespace grilou::pixels {

enum class ColorTier : std::uint8_t {
    TrueColor,  // 24-bit "38;2;r;g;b": the exact colours
    Xterm256,   // "38;5;n": fixed indices of the xterm colour cube and grey ramp
    Ansi16,     // "30-37" and "90-97": the terminal's own 16 colours
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The 16 text colours of the PC screen (0 black .. 15 white).
const std::array<Rgb, 16>& textColors();

// The VGA default palette of the 256-colour picture screen: the 16 text
// colours, 16 greys, nine ramps of 24 hues (three intensities, each at three
// saturations), then 8 blacks. Its 6-bit levels are scaled to 8 bits.
const std::array<Rgb, 256>& vgaPalette();

// The xterm index shown for each text colour in the 256-colour tier. These are
// fixed cube and grey entries, never 0..15, so a terminal theme cannot turn
// brown into yellow or dark grey into black.
const std::array<std::uint8_t, 16>& xtermIndexOfTextColor();

// The colour xterm shows for an index of its 256-colour palette, for the
// indices 16..255, which themes do not change.
Rgb xtermColor(int index);

// The xterm index (16..255) nearest to a colour.
int nearestXterm(Rgb c);
// The text colour (0..15) nearest to a colour.
int nearestTextColor(Rgb c);

// A colour as the renderer handles it in a tier: a packed 24-bit value in the
// true-colour tier, an xterm index in the 256-colour tier, a text colour
// 0..15 in the 16-colour tier.
using TierColor = std::int32_t;

TierColor tierColorOfText(ColorTier tier, int textColor);
TierColor tierColorOfPalette(ColorTier tier, int paletteIndex);
// Black, the background of every text cell.
TierColor tierBlack(ColorTier tier);

// Chooses the tier: COLORTERM "truecolor" or "24bit" gives 24-bit colour;
// otherwise the number of colours the terminal's terminfo entry gives
// (negative when unknown): 2^24 or more 24-bit colour, 256 or more the 256
// colours, anything else the 16 colours. COLORTERM may be null.
ColorTier colorTierFrom(const char* colorterm, int terminfoColors);

}  // namespace grilou::pixels
