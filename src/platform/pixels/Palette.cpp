// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixels/Palette.h"

#include <cstring>
#include <string_view>

namespace grilou::pixels {
namespace {

// Builds the default VGA palette once and turns text colours and palette indices into the values a
// terminal of each tier takes. The tables are function-local statics, filled on first use and
// constant afterwards: vgaPalette feeds textColors, and both feed tierTables, so nothing depends
// on the order in which globals are initialised. The nearest-colour searches fill tierTables up
// front, which leaves tierColorOfPalette a plain array lookup for each pixel colour.
constexpr Rgb vga6(int r, int g, int b) {
    // The VGA colour registers hold 6-bit levels; 63 is full intensity.
    auto scale = [](int v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); };
    // Adding 31, just under half of 63, rounds the division to the nearest level: 21 gives 85, 42
    // gives 170 and 63 gives exactly 255, so no result overflows a byte.
    return Rgb{scale(r), scale(g), scale(b)};
}

std::array<Rgb, 256> makeVgaPalette() {
    // Value-initialised to black; the last eight entries rely on this, since no loop below writes
    // them.
    std::array<Rgb, 256> p{};
    // Red, green and blue levels in PC colour order. Entry 6 has its green at 21 instead of 42,
    // which makes it brown rather than dark yellow.
    const int text[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    for (std::size_t i = 0; i < 16; ++i) p[i] = vga6(text[i][0], text[i][1], text[i][2]);

    const int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (std::size_t i = 0; i < 16; ++i) p[16 + i] = vga6(greys[i], greys[i], greys[i]);

    // Each ramp runs blue, magenta, red, yellow, green, cyan and back towards
    // blue in 24 steps, using five levels from its lowest to its highest.
    const int levels[9][5] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28}, {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (int ramp = 0; ramp < 9; ++ramp) {
        const int* l = levels[ramp];
        for (int hue = 0; hue < 24; ++hue) {
            // One channel moves per sixth while the other two hold. The step stops at 3 because
            // the fifth level is reached by step 0 of the next sixth, so no hue appears twice.
            // Ramp 0, hue 5 is sixth 1, step 1: red 63, green 0, blue l[3] = 47, stored at index
            // 37.
            const int step = hue % 4;  // position inside one sixth of the circle
            const int sixth = hue / 4;
            int r = 0, g = 0, b = 0;
            switch (sixth) {
            case 0:
                r = l[step];
                g = l[0];
                b = l[4];
                break;  // blue -> magenta
            case 1:
                r = l[4];
                g = l[0];
                b = l[4 - step];
                break;  // magenta -> red
            case 2:
                r = l[4];
                g = l[step];
                b = l[0];
                break;  // red -> yellow
            case 3:
                r = l[4 - step];
                g = l[4];
                b = l[0];
                break;  // yellow -> green
            case 4:
                r = l[0];
                g = l[4];
                b = l[step];
                break;  // green -> cyan
            default:
                r = l[0];
                g = l[4 - step];
                b = l[4];
                break;  // cyan -> blue
            }
            // The ramps start after the 16 text colours and 16 greys; the last one written is 32 +
            // 8 * 24 + 23 = 247.
            p[static_cast<std::size_t>(32 + ramp * 24 + hue)] = vga6(r, g, b);
        }
    }
    // 248..255 stay black.
    return p;
}

// A squared distance, good only for comparing. The byte channels promote to int, so differences
// may be negative, and the largest result, 9 * 255 * 255 = 585225, fits easily.
int distance2(Rgb a, Rgb b) {
    // Weighted towards green, to which the eye is most sensitive.
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

struct TierTables {
    std::array<std::uint8_t, 256> xterm{};
    std::array<std::uint8_t, 256> text16{};
};

// Runs 256 searches for each tier on the first call only; later calls return the same tables.
const TierTables& tierTables() {
    static const TierTables tables = [] {
        TierTables t;
        const auto& pal = vgaPalette();
        for (std::size_t i = 0; i < 256; ++i) {
            // The first 16 entries use the fixed table instead of a search, so palette index 6 in
            // a picture and text colour 6 both come out as xterm 130.
            t.xterm[i] = static_cast<std::uint8_t>(i < 16 ? xtermIndexOfTextColor()[i] : nearestXterm(pal[i]));
            t.text16[i] = static_cast<std::uint8_t>(i < 16 ? static_cast<int>(i) : nearestTextColor(pal[i]));
        }
        return t;
    }();
    return tables;
}

// No alpha bits here, so the value stays between 0 and 0xFFFFFF and is never negative; brown (170,
// 85, 0) packs to 0xAA5500.
TierColor pack(Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; }

}  // namespace

const std::array<Rgb, 16>& textColors() {
    static const std::array<Rgb, 16> colors = [] {
        std::array<Rgb, 16> c{};
        for (std::size_t i = 0; i < 16; ++i) c[i] = vgaPalette()[i];
        return c;
    }();
    return colors;
}

const std::array<Rgb, 256>& vgaPalette() {
    static const std::array<Rgb, 256> palette = makeVgaPalette();
    return palette;
}

const std::array<std::uint8_t, 16>& xtermIndexOfTextColor() {
    static constexpr std::array<std::uint8_t, 16> indices = {16,  19, 34, 37, 124, 127, 130, 248,
                                                             240, 63, 83, 87, 203, 207, 227, 231};
    return indices;
}

// Expects 16..255: lower indices belong to the themed colours and would make the cube position
// negative.
Rgb xtermColor(int index) {
    if (index >= 232) {
        // The grey ramp runs from 8 at index 232 to 238 at index 255, in steps of 10.
        const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return Rgb{v, v, v};
    }
    const int cube = index - 16;
    // The cube levels are 0, 95, 135, 175, 215 and 255; the first gap is wider than the rest,
    // hence the special case for 0. Index 130 is cube position 114, digits 3, 1, 0, which gives
    // (175, 95, 0).
    auto level = [](int v) { return static_cast<std::uint8_t>(v == 0 ? 0 : 55 + 40 * v); };
    return Rgb{level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

int nearestXterm(Rgb c) {
    int best = 16;
    int bestDistance = distance2(c, xtermColor(16));
    for (int i = 17; i < 256; ++i) {
        const int d = distance2(c, xtermColor(i));
        // Strictly less, so a tie keeps the lower index, and a cube entry wins over an equally
        // near grey.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int nearestTextColor(Rgb c) {
    int best = 0;
    int bestDistance = distance2(c, textColors()[0]);
    for (int i = 1; i < 16; ++i) {
        const int d = distance2(c, textColors()[static_cast<std::size_t>(i)]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// The mask makes any int a valid index, so 17 is treated as colour 1 rather than read past the
// table.
TierColor tierColorOfText(ColorTier tier, int textColor) {
    textColor &= 15;
    const auto index = static_cast<std::size_t>(textColor);  // 0..15 after the mask
    switch (tier) {
    case ColorTier::TrueColor: return pack(textColors()[index]);
    case ColorTier::Xterm256: return xtermIndexOfTextColor()[index];
    case ColorTier::Ansi16: break;
    }
    return textColor;
}

TierColor tierColorOfPalette(ColorTier tier, int paletteIndex) {
    paletteIndex &= 255;
    const auto index = static_cast<std::size_t>(paletteIndex);  // 0..255 after the mask
    switch (tier) {
    case ColorTier::TrueColor: return pack(vgaPalette()[index]);
    case ColorTier::Xterm256: return tierTables().xterm[index];
    case ColorTier::Ansi16: break;
    }
    return tierTables().text16[index];
}

// Black is not zero in every tier: it is 0 in true colour and in the 16 colours, but index 16 in
// the 256-colour tier.
TierColor tierBlack(ColorTier tier) { return tierColorOfText(tier, 0); }

ColorTier colorTierFrom(const char* colorterm, int terminfoColors) {
    // A null pointer becomes an empty view, which matches neither name below, so the choice falls
    // to terminfo. The comparison is exact, including case.
    const std::string_view ct = colorterm ? colorterm : "";
    if (ct == "truecolor" || ct == "24bit") return ColorTier::TrueColor;
    if (terminfoColors >= (1 << 24)) return ColorTier::TrueColor;
    if (terminfoColors >= 256) return ColorTier::Xterm256;
    return ColorTier::Ansi16;
}

}  // namespace grilou::pixels
