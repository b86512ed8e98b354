// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixels/WindowFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/pixels/Palette.h"

namespace grilou::pixels {
namespace {

// Turns the screen model into packed pixels and works out where they land in a window. drawScreen
// sizes an image and fills it, and drawTextCell can then repaint single cells of that image.
// placeScreen chooses the scale and the shown rectangle; for the 4:3 shape, stretchWidth copies
// the drawing to the shown width, and stretchedColumn converts drawn columns into stretched ones
// to limit that copy. Everything drawn comes from the arguments and constant tables, so no state
// is kept between calls.
constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t pack(Rgb c) {
    return kOpaque | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

bool isLineDrawing(std::uint8_t code) { return code >= 192 && code <= 223; }

// Fills the scale x scale block of screen pixel (x, y).
void putBlock(Image& image, int x, int y, int scale, std::uint32_t color) {
    for (int dy = 0; dy < scale; ++dy) {
        auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * scale + dy) * image.size.width;
        std::fill_n(row + x * scale, scale, color);
    }
}

// Sets size and pixels together so that they agree, and wipes the old content to opaque black.
void sizeImage(Image& image, Size size) {
    image.size = size;
    image.pixels.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), kOpaque);
}

// Four thirds of a height, to the nearest pixel.
int fourThirds(int height) { return (height * 4 + 1) / 3; }

void drawPicture(const ScreenModel& model, int scale, Image& image) {
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) putBlock(image, x, y, scale, paletteColor(model.pixel(x, y)));
}

}  // namespace

Size screenSize(DisplayMode mode) {
    if (mode == DisplayMode::Picture) return {kPictureWidth, kPictureHeight};
    return {kTextCols * kCellWidth, kTextRows * kCellHeight};
}

int fitScale(Size screen, Size area) {
    // Integer division rounds down, so the tighter side decides: a picture in 1920x1080 gets
    // min(6, 5) = 5. An area smaller than the screen gives 0, which is raised to 1, and the
    // drawing is then larger than the area.
    const int scale = std::min(area.width / screen.width, area.height / screen.height);
    return std::max(scale, 1);
}

Placement placeScreen(DisplayMode mode, Size area, Aspect aspect) {
    const Size screen = screenSize(mode);
    if (aspect == Aspect::Square) {
        const int scale = fitScale(screen, area);
        const Size shown{screen.width * scale, screen.height * scale};
        // The offsets turn negative when even scale 1 does not fit: 720 pixels in a width of 700
        // start at x = -10.
        return {(area.width - shown.width) / 2, (area.height - shown.height) / 2, scale, shown.width, shown.height};
    }
    // Starts from the height alone, then steps down until the widened picture fits. Text in a
    // 1000x1000 area starts at 2, needs 1067 columns, and drops to 1: shown 533x400 at (233, 300).
    int scale = std::max(area.height / screen.height, 1);
    while (scale > 1 && fourThirds(screen.height * scale) > area.width) --scale;
    const Size shown{fourThirds(screen.height * scale), screen.height * scale};
    return {(area.width - shown.width) / 2, (area.height - shown.height) / 2, scale, shown.width, shown.height};
}

// Sized from the text screen whichever mode is showing; at scale 1 this is 720x400 with square
// pixels or 533x400 stretched.
Size windowSizeAt(int scale, Aspect aspect) {
    const Size text = screenSize(DisplayMode::Text);
    const int factor = std::max(scale, 1);
    const int height = text.height * factor;
    return {aspect == Aspect::Square ? text.width * factor : fourThirds(height), height};
}

void stretchWidth(const Image& drawn, int width, Image& shown, int left, int top, int right, int bottom) {
    // A resize clears the whole image, so after a change of size the caller must pass the full
    // rectangle, or the rest stays black.
    if (shown.size != Size{width, drawn.size.height}) sizeImage(shown, {width, drawn.size.height});
    for (int y = top; y < bottom; ++y) {
        const auto from = drawn.pixels.begin() + static_cast<std::ptrdiff_t>(y) * drawn.size.width;
        const auto to = shown.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        // The bounds are not clamped: they must lie within the width and the drawn height. The
        // product is taken in long long so that wide images cannot overflow it.
        for (int x = left; x < right; ++x)
            to[x] = from[static_cast<std::ptrdiff_t>(static_cast<long long>(x) * drawn.size.width / width)];
    }
}

int stretchedColumn(int drawnColumn, int drawnWidth, int width) {
    const long long scaled = static_cast<long long>(drawnColumn) * width;
    // Rounds up, because stretchWidth rounds down: with 720 drawn columns shown in 533, column 9
    // gives 7, and x = 7 reads column 9 while x = 6 reads column 8. Passing drawnWidth gives
    // width, so the result also serves as an excluded right end.
    return static_cast<int>((scaled + drawnWidth - 1) / drawnWidth);
}

Size frameSize() { return screenSize(DisplayMode::Text); }

void drawFrame(const ScreenModel& model, const TextFont& font, bool cursorOn, Image& frame) {
    // Text lands at scale 1 in the corner; a picture gets scale 2, 640x400 at x = 40, so the copy
    // below stays inside the frame and the side bars keep the black fill.
    const Placement place = placeScreen(model.mode, frameSize());
    Image screen;
    drawScreen(model, font, cursorOn, place.scale, screen);
    sizeImage(frame, frameSize());
    for (int y = 0; y < screen.size.height; ++y) {
        const auto from = screen.pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen.size.width;
        const auto to = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y + place.y) * frame.size.width + place.x;
        std::copy_n(from, screen.size.width, to);
    }
}

bool cursorShown(double seconds) { return std::fmod(seconds, 2 * kCursorHalfPeriod) < kCursorHalfPeriod; }

// Gives a time after the current half period, even when called exactly on a toggle: 0.12 seconds
// lies in the second half period, so the answer is about 0.228.
double nextCursorToggle(double seconds) { return (std::floor(seconds / kCursorHalfPeriod) + 1) * kCursorHalfPeriod; }

std::uint32_t textColor(int color) { return pack(textColors()[static_cast<std::size_t>(color & 15)]); }

std::uint32_t paletteColor(int index) { return pack(vgaPalette()[static_cast<std::size_t>(index & 255)]); }

void drawTextCell(const ScreenModel& model, const TextFont& font, int row, int col, bool cursorOn, int scale,
                  Image& image) {
    const Cell& cell = model.textCell(row, col);
    const TextGlyph& glyph = font[cell.code];
    const std::uint32_t ink = textColor(cell.color);
    const std::uint32_t black = textColor(0);
    const bool cursorHere =
        cursorOn && model.mode == DisplayMode::Text && model.cursorRow == row && model.cursorCol == col;
    // Rows and columns count from 1, so column 80 starts at pixel 711 and row 25 at 384, before
    // scaling.
    const int left = (col - 1) * kCellWidth;
    const int top = (row - 1) * kCellHeight;
    for (int line = 0; line < kCellHeight; ++line) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(line)];
        const bool underline = cursorHere && line >= kCursorFirstLine && line <= kCursorLastLine;
        for (int x = 0; x < kCellWidth; ++x) {
            // Bit 7 is the leftmost pixel. The ninth column lies beyond the byte, so it repeats
            // bit 0 for line-drawing codes and is otherwise unlit.
            bool lit = x < kGlyphWidth ? (bits & (0x80 >> x)) != 0 : isLineDrawing(cell.code) && (bits & 1) != 0;
            // Unlit pixels are written too, so repainting a cell erases its former glyph and
            // cursor.
            putBlock(image, left + x, top + line, scale, lit || underline ? ink : black);
        }
    }
}

void drawScreen(const ScreenModel& model, const TextFont& font, bool cursorOn, int scale, Image& image) {
    const Size screen = screenSize(model.mode);
    // Must come before any drawing, since the block writes index straight into the pixel vector.
    sizeImage(image, {screen.width * scale, screen.height * scale});
    if (model.mode == DisplayMode::Picture) {
        drawPicture(model, scale, image);
        return;
    }
    for (int row = 1; row <= kTextRows; ++row)
        for (int col = 1; col <= kTextCols; ++col) drawTextCell(model, font, row, col, cursorOn, scale, image);
}

}  // namespace grilou::pixels
