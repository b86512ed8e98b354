// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The defeat picture: drawn from a short script of shapes in the colours of
// the VGA 256-colour screen, stored as a memory-image file, and rendered as a
// PNG for the documentation.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct Rgb {
    std::uint8_t r, g, b;
};

// The colours the VGA adapter sets for its 320x200 mode: the 16 text
// colours, a grey ramp, then 24-hue rings at three brightnesses and three
// saturations, and black.
const std::array<Rgb, 256>& vgaPalette();

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // one palette index each, rows from the top
};

// Draws the shape script. On a fault, error gets "line N: what".
Picture drawPicture(std::string_view script, std::string& error);

// The memory-image file: mark 0xFD, two ignored words, the data length, then
// width in bits, height and the pixels.
std::string writeBsv(const Picture& p);

// An indexed-colour PNG, each pixel enlarged to scale x scale.
std::string writePng(const Picture& p, int scale);

}  // namespace datatools
