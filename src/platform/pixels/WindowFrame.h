// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's pixels, drawn from the screen model alone (no display needed).
//
// The text screen is 80x25 cells of 9x16 pixels, 720x400, as a VGA adapter
// shows it: the glyph's eight columns, then a ninth that repeats the eighth
// for the line-drawing codes 192-223 (so their lines join) and is blank for
// the others; the cursor is an underline on scan lines 13 and 14 of its cell,
// in the cell's colour. The picture screen is its 320x200 pixels in the
// 256-colour palette; the text written on it is already among those pixels.
// Both are drawn at a whole scale factor, each pixel a square block.

#include <cstdint>
#include <vector>

#include "console/ScreenModel.h"
#include "platform/pixels/Aspect.h"
#include "platform/pixels/HexFont.h"

namespace grilou::pixels {

// Where the glyphs of the text screen are, inside the game's data folder.
constexpr const char* kFontFile = "font/cp437-8x16.hex";

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;

// The cursor blinks eight frames on and eight off at the VGA's 70 frames a second.
constexpr double kCursorHalfPeriod = 8 / 70.086;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// Pixels packed as 0xAARRGGBB, rows from the top.
struct Image {
    Size size;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)];
    }
};

// A screen's own size in pixels: 720x400 for text, 320x200 for pictures.
Size screenSize(DisplayMode mode);

// The largest whole factor by which `screen` fits in `area`; at least 1.
int fitScale(Size screen, Size area);

// Where a screen drawn at the largest factor that fits lands, centred in the
// area: drawn at `scale`, then shown `width` x `height`. With square pixels
// that is the drawing itself; the 4:3 stretch keeps the height a whole
// multiple and makes the width four thirds of it, so that the text screen and
// the picture screen take the shape a PC's monitor gave them.
struct Placement {
    int x = 0;
    int y = 0;
    int scale = 1;
    int width = 0;
    int height = 0;
};
Placement placeScreen(DisplayMode mode, Size area, Aspect aspect = Aspect::Square);

// The window's size for a starting scale (at least 1).
Size windowSizeAt(int scale, Aspect aspect);

// Whether the blinking cursor shows `seconds` into the run, and when it next
// turns on or off.
bool cursorShown(double seconds);
double nextCursorToggle(double seconds);

// The packed colour of text colour 0..15 and of palette index 0..255.
std::uint32_t textColor(int color);
std::uint32_t paletteColor(int index);

// Draws the whole screen of the model's mode at `scale`, sizing `image` to it.
// The cursor is drawn only on the text screen and when `cursorOn`.
void drawScreen(const ScreenModel& model, const TextFont& font, bool cursorOn, int scale, Image& image);

// The 4:3 stretch of a drawn screen into `shown`, sized `width` x the drawn
// height when it has another size: the rows as drawn, each pixel x taken from
// the drawn column x * drawn width / width (nearest neighbour). Only the
// columns from `left` to `right` and the rows from `top` to `bottom` (ends
// excluded) are drawn, so that a few changed cells cost a few columns.
void stretchWidth(const Image& drawn, int width, Image& shown, int left, int top, int right, int bottom);
// The first column of the stretch that takes its pixels from drawn column
// `drawnColumn` or one right of it.
int stretchedColumn(int drawnColumn, int drawnWidth, int width);

// The frame as the window shows it at scale 1 with square pixels: 720x400,
// the picture screen doubled and centred on black.
Size frameSize();
void drawFrame(const ScreenModel& model, const TextFont& font, bool cursorOn, Image& frame);

// Draws one cell (1-based row and column) of the text screen into an image
// that drawScreen sized for the text screen at the same scale.
void drawTextCell(const ScreenModel& model, const TextFont& font, int row, int col, bool cursorOn, int scale,
                  Image& image);

}  // namespace grilou::pixels
