// SPDX-License-Identifier: GPL-3.0-or-later
// xwdcheck FONT SCREENSHOT X Y WIDTH HEIGHT CODE COLOR
// Finds, in a screenshot of the whole X screen, the text cells of the game's
// window (at X,Y, WIDTH x HEIGHT) that show the glyph CODE in text colour
// COLOR, and prints their rows and columns ("row col" a line, 1-based). The
// cursor's scan lines are not compared, since it blinks.

#include <cstdlib>
#include <iostream>

#include "XwdImage.h"

using namespace grilou;
using namespace grilou::pixels;

namespace {

bool cellShows(const Image& shot, int left, int top, int scale, const TextGlyph& glyph, bool lineDrawing,
               std::uint32_t ink) {
    for (int y = 0; y < kCellHeight; ++y) {
        if (y >= kCursorFirstLine && y <= kCursorLastLine) continue;
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kCellWidth; ++x) {
            const bool lit = x < kGlyphWidth ? (bits & (0x80 >> x)) != 0 : lineDrawing && (bits & 1) != 0;
            if (shot.at(left + x * scale, top + y * scale) != (lit ? ink : textColor(0))) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: xwdcheck FONT SCREENSHOT X Y WIDTH HEIGHT CODE COLOR\n";
        return 2;
    }
    std::string error;
    const auto font = loadCp437Font(argv[1], error);
    const auto shot = font ? readXwd(argv[2], error) : std::nullopt;
    if (!shot) {
        std::cerr << error << "\n";
        return 1;
    }
    const int windowX = std::atoi(argv[3]), windowY = std::atoi(argv[4]);
    const Size area{std::atoi(argv[5]), std::atoi(argv[6])};
    const int code = std::atoi(argv[7]) & 255;
    const std::uint32_t ink = textColor(std::atoi(argv[8]));
    const Placement place = placeScreen(DisplayMode::Text, area);
    const Size text = screenSize(DisplayMode::Text);
    if (windowX + place.x + text.width * place.scale > shot->size.width ||
        windowY + place.y + text.height * place.scale > shot->size.height) {
        std::cerr << "the window is not inside the screenshot\n";
        return 1;
    }
    for (int row = 1; row <= kTextRows; ++row)
        for (int col = 1; col <= kTextCols; ++col) {
            const int left = windowX + place.x + (col - 1) * kCellWidth * place.scale;
            const int top = windowY + place.y + (row - 1) * kCellHeight * place.scale;
            if (cellShows(*shot, left, top, place.scale, (*font)[static_cast<std::size_t>(code)],
                          code >= 192 && code <= 223, ink))
                std::cout << row << " " << col << "\n";
        }
    return 0;
}
