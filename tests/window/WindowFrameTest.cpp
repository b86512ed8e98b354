// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/pixels/Palette.h"
#include "platform/pixels/WindowFrame.h"

namespace grilou::pixels {
namespace {

// Draws small hand-made screens and compares the pixels with values worked out independently, or
// with a second drawing that must match. The layout tests come first, as pure arithmetic on window
// sizes; the frame tests then build a font and a ScreenModel, draw them into an Image and read
// single pixels back. Partial redraws are held to the result of a whole redraw, so that updating
// only what changed can never show.
constexpr std::uint32_t kBlack = 0xFF000000u;

// A font whose glyphs are easy to tell apart: row r of code c holds c + r,
// except that code 0 and the blank stay blank.
TextFont testFont() {
    TextFont font{};
    for (int code = 1; code < 256; ++code) {
        if (code == ' ') continue;
        // The sum is cut to a byte, so high codes wrap: row 1 of code 255 holds 0.
        for (int row = 0; row < kGlyphHeight; ++row)
            font[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(code + row);
    }
    return font;
}

// Parks the cursor in the last cell of the 25 by 80 screen, away from the cells the tests look at,
// so its underline disturbs none of them unless a test moves it.
ScreenModel textModel() {
    ScreenModel model;
    model.cursorRow = 25;
    model.cursorCol = 80;
    return model;
}

// What the window shows at text pixel (x, y) of a cell (0..8, 0..15) at the scale.
std::uint32_t cellPixel(const Image& image, int row, int col, int x, int y, int scale, int dx = 0, int dy = 0) {
    // Rows and columns count from 1, pixels from 0. Cell (3, 5) at scale 2 starts at x = 4 * 9 * 2
    // = 72 and y = 2 * 16 * 2 = 64; dx and dy pick one pixel inside the scaled block.
    return image.at(((col - 1) * kCellWidth + x) * scale + dx, ((row - 1) * kCellHeight + y) * scale + dy);
}

TEST(WindowLayout, LargestWholeFactorCentred) {
    struct Case {
        DisplayMode mode;
        Size area;
        int x, y, scale;
    };
    // For text in 1920x1080 the factor is the smaller of 1920 / 720 and 1080 / 400, both 2 when
    // rounded down; the 1440x800 screen then leaves margins of 480 / 2 = 240 and 280 / 2 = 140.
    // The 320x200 picture fits 5 times in the same area.
    const Case cases[] = {
        {DisplayMode::Text, {720, 400}, 0, 0, 1},       {DisplayMode::Text, {1440, 800}, 0, 0, 2},
        {DisplayMode::Text, {1920, 1080}, 240, 140, 2}, {DisplayMode::Text, {1000, 1000}, 140, 300, 1},
        {DisplayMode::Picture, {720, 400}, 40, 0, 2},   {DisplayMode::Picture, {1920, 1080}, 160, 40, 5},
        {DisplayMode::Picture, {1440, 800}, 80, 0, 4},
    };
    for (const Case& c : cases) {
        const Placement p = placeScreen(c.mode, c.area);
        EXPECT_EQ(p.scale, c.scale) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(p.x, c.x) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(p.y, c.y) << c.area.width << "x" << c.area.height;
    }
    // An area smaller than the screen still gets factor 1, never 0.
    EXPECT_EQ(fitScale({720, 400}, {100, 100}), 1);
}

TEST(WindowLayout, TheFourThirdsStretchKeepsAWholeHeightAndAFourThirdsWidth) {
    struct Case {
        DisplayMode mode;
        Size area;
        Placement want;
    };
    // The width is the height times 4/3, rounded to nearest: 400 gives 533 and 800 gives 1067. An
    // odd margin rounds down, so (1920 - 1067) / 2 is 426. In 1000x1200, height 800 would need
    // 1067 columns, hence the drop to 400.
    const Case cases[] = {
        {DisplayMode::Text, {720, 400}, {93, 0, 1, 533, 400}},
        {DisplayMode::Text, {1920, 1080}, {426, 140, 2, 1067, 800}},
        // Too narrow for the height that fits: a smaller whole height.
        {DisplayMode::Text, {1000, 1200}, {233, 400, 1, 533, 400}},
        // The picture takes the same shape, at its own largest whole height.
        {DisplayMode::Picture, {1920, 1080}, {293, 40, 5, 1333, 1000}},
        {DisplayMode::Picture, {720, 400}, {93, 0, 2, 533, 400}},
    };
    for (const Case& c : cases) {
        const Placement p = placeScreen(c.mode, c.area, Aspect::FourThree);
        EXPECT_EQ(std::tie(p.x, p.y, p.scale, p.width, p.height),
                  std::tie(c.want.x, c.want.y, c.want.scale, c.want.width, c.want.height))
            << c.area.width << "x" << c.area.height;
    }
    EXPECT_EQ(windowSizeAt(3, Aspect::Square), (Size{2160, 1200}));
    // The height stays 3 * 400 = 1200 and only the width changes, to 1200 * 4 / 3 = 1600. A factor
    // of 0 below counts as 1.
    EXPECT_EQ(windowSizeAt(3, Aspect::FourThree), (Size{1600, 1200}));
    EXPECT_EQ(windowSizeAt(0, Aspect::Square), (Size{720, 400}));
}

TEST(WindowFrame, TheStretchTakesTheNearestColumnAndAChangedPartRedrawsAlike) {
    Image drawn;
    drawn.size = {1440, 800};
    // Each pixel holds a value of its own, as x stays below 10000, so a wrong source column or row
    // cannot match by chance.
    for (int y = 0; y < drawn.size.height; ++y)
        for (int x = 0; x < drawn.size.width; ++x) drawn.pixels.push_back(static_cast<std::uint32_t>(y * 10000 + x));
    Image whole;
    stretchWidth(drawn, 1067, whole, 0, 0, 1067, 800);
    ASSERT_EQ(whole.size, (Size{1067, 800}));
    EXPECT_EQ(whole.at(0, 0), drawn.at(0, 0));
    // The source column is rounded down: 533 * 1440 / 1067 is 719, and the last column, 1066,
    // reads 1438.
    EXPECT_EQ(whole.at(533, 17), drawn.at(533 * 1440 / 1067, 17));
    EXPECT_EQ(whole.at(1066, 799), drawn.at(1066 * 1440 / 1067, 799));
    // Cells 10-12 of rows 3-4 change: only the columns they feed are redrawn,
    // and the result is the whole stretch of the new drawing.
    Image part = whole;
    // At scale 2 a cell is 18 by 32 pixels, so this is the block from (162, 64), 54 wide and 64
    // high.
    const int x = 9 * 18, width = 3 * 18, y = 2 * 32, height = 2 * 32;
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col)
            drawn.pixels[static_cast<std::size_t>(row * 1440 + col)] = 0xFFFFFFFFu;
    // `part` still holds the old stretch everywhere else. If the converted bounds missed a column
    // fed by the changed cells, that column would keep its old value and differ from `whole`
    // below.
    stretchWidth(drawn, 1067, part, stretchedColumn(x, 1440, 1067), y, stretchedColumn(x + width, 1440, 1067),
                 y + height);
    stretchWidth(drawn, 1067, whole, 0, 0, 1067, 800);
    EXPECT_TRUE(part.pixels == whole.pixels);
}

TEST(WindowFrame, TheFrameAtScaleOneShowsThePictureDoubledAndCentred) {
    const TextFont font = testFont();
    ScreenModel model = textModel();
    model.mode = DisplayMode::Picture;
    // The picture's two opposite corners are marked, so a shift or a lost edge shows on either
    // side.
    model.pixel(0, 0) = 4;
    model.pixel(319, 199) = 9;
    Image frame;
    drawFrame(model, font, true, frame);
    ASSERT_EQ(frame.size, frameSize());
    ASSERT_EQ(frame.size, (Size{720, 400}));
    // At factor 2 the picture is 640 wide, leaving 40 black columns on each side. Pixel (319, 199)
    // therefore starts at 40 + 638 = 678 and 398; d runs over the four pixels of each doubled
    // block.
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(frame.at(40 + d % 2, d / 2), paletteColor(4));
        EXPECT_EQ(frame.at(678 + d % 2, 398 + d / 2), paletteColor(9));
    }
    // Columns 39 and 680 are the first ones outside the picture on each side, and stay black.
    EXPECT_EQ(frame.at(39, 0), kBlack);
    EXPECT_EQ(frame.at(680, 399), kBlack);
    // The text screen is the frame itself.
    model.mode = DisplayMode::Text;
    model.textCell(1, 1) = Cell{'A', 14};
    Image screen;
    drawFrame(model, font, true, frame);
    drawScreen(model, font, true, 1, screen);
    EXPECT_TRUE(frame.pixels == screen.pixels);
}

TEST(WindowFrame, TextColoursAreTheTerminalsVgaColours) {
    EXPECT_EQ(textColor(0), kBlack);
    EXPECT_EQ(textColor(6), 0xFFAA5500u);
    EXPECT_EQ(textColor(10), 0xFF55FF55u);
    EXPECT_EQ(textColor(15), 0xFFFFFFFFu);
    for (int i = 0; i < 256; ++i) {
        const pixels::Rgb c = pixels::vgaPalette()[static_cast<std::size_t>(i)];
        // Held in 32 bits so that the shifts below work on unsigned values.
        const std::uint32_t r = c.r, g = c.g, b = c.b;
        EXPECT_EQ(paletteColor(i), kBlack | (r << 16u) | (g << 8u) | b) << i;
    }
}

TEST(WindowFrame, ACellIsItsGlyphInItsColourOnBlackAtTheScale) {
    const TextFont font = testFont();
    ScreenModel model = textModel();
    model.textCell(3, 5) = Cell{'A', 14};
    Image image;
    drawScreen(model, font, false, 2, image);
    // Stops here on a wrong size, since the loops below index pixels on the strength of it.
    ASSERT_EQ(image.size, (Size{1440, 800}));
    const std::uint32_t yellow = textColor(14);
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kGlyphWidth; ++x) {
            // The top bit is the leftmost pixel. Row 0 of 'A' holds 0x41, so only columns 1 and 7
            // are lit there.
            const bool lit = (font['A'][static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(cellPixel(image, 3, 5, x, y, 2, d % 2, d / 2), lit ? yellow : kBlack) << x << "," << y;
        }
    // The neighbours are blanks.
    EXPECT_EQ(cellPixel(image, 3, 4, 8, 5, 2), kBlack);
    EXPECT_EQ(cellPixel(image, 3, 6, 0, 5, 2), kBlack);
}

// The ninth column repeats the eighth for codes 192-223 and is blank for the
// others, whatever the glyph.
TEST(WindowFrame, NinthColumnRepeatsTheEighthOnlyForLineDrawing) {
    TextFont font{};
    for (auto& glyph : font) glyph.fill(0x01);  // only the eighth column lit
    ScreenModel model = textModel();
    for (int code = 0; code < 256; ++code)
        model.text[static_cast<std::size_t>(code)] = Cell{static_cast<std::uint8_t>(code), 7};
    Image image;
    drawScreen(model, font, false, 1, image);
    for (int code = 0; code < 256; ++code) {
        // The codes fill the text cells in order, 80 to a row: code 200 lies in row 3, column 41.
        const int row = code / kTextCols + 1, col = code % kTextCols + 1;
        const bool lineDrawing = code >= 192 && code <= 223;
        EXPECT_EQ(cellPixel(image, row, col, 7, 3, 1), textColor(7)) << code;
        EXPECT_EQ(cellPixel(image, row, col, 8, 3, 1), lineDrawing ? textColor(7) : kBlack) << code;
    }
}

TEST(WindowFrame, CursorIsAnUnderlineOnScanLines13And14InTheCellColour) {
    const TextFont font = testFont();
    ScreenModel model = textModel();
    model.textCell(2, 4) = Cell{2, 15};
    model.cursorRow = 2;
    model.cursorCol = 4;
    Image on, off;
    drawScreen(model, font, true, 1, on);
    drawScreen(model, font, false, 1, off);
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x) {
            const bool underline = y == 13 || y == 14;
            if (underline) EXPECT_EQ(cellPixel(on, 2, 4, x, y, 1), textColor(15)) << x << "," << y;
            else EXPECT_EQ(cellPixel(on, 2, 4, x, y, 1), cellPixel(off, 2, 4, x, y, 1)) << x << "," << y;
        }
    // Off, the cell is the glyph alone: the ninth column of code 2 is blank.
    EXPECT_EQ(cellPixel(off, 2, 4, 8, 13, 1), kBlack);
    // The underline is in the colour of the cell it stands on.
    model.textCell(2, 4).color = 4;
    drawScreen(model, font, true, 1, on);
    EXPECT_EQ(cellPixel(on, 2, 4, 8, 14, 1), textColor(4));
}

TEST(WindowFrame, CursorBlinksEightFramesOnAndEightOff) {
    EXPECT_TRUE(cursorShown(0));
    // Just before and just after the toggle, rather than on it, where rounding could decide the
    // answer.
    EXPECT_TRUE(cursorShown(kCursorHalfPeriod * 0.99));
    EXPECT_FALSE(cursorShown(kCursorHalfPeriod * 1.01));
    EXPECT_TRUE(cursorShown(kCursorHalfPeriod * 2.01));
    EXPECT_DOUBLE_EQ(nextCursorToggle(0.01), kCursorHalfPeriod);
    // Halfway through the off phase, the next toggle is the end of that phase, not one half period
    // later.
    EXPECT_DOUBLE_EQ(nextCursorToggle(kCursorHalfPeriod * 1.5), 2 * kCursorHalfPeriod);
    // Eight frames at 70 a second: 8 / 70 is about 0.1143 s.
    EXPECT_NEAR(kCursorHalfPeriod, 0.114, 0.001);
}

// The picture screen: each of its pixels is the model's palette entry, as a
// square block of the scale; no cursor is drawn on it.
TEST(WindowFrame, PictureScreenIsTheModelsPixelsInThePalette) {
    ScreenModel model;
    model.mode = DisplayMode::Picture;
    // The values wrap at 256: pixel (319, 199) sums to 2830 and is stored as 14. Neighbours differ
    // by 7 across and 3 down, so a misplaced pixel does not pass for the one beside it.
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) model.pixel(x, y) = static_cast<std::uint8_t>(x * 7 + y * 3);
    // The cursor is asked for and placed on the first cell, so that one drawn by mistake would
    // spoil pixels compared below.
    model.cursorRow = 1;
    model.cursorCol = 1;
    for (int scale : {1, 2, 3}) {
        Image image;
        drawScreen(model, testFont(), true, scale, image);
        ASSERT_EQ(image.size, (Size{kPictureWidth * scale, kPictureHeight * scale}));
        for (int y = 0; y < image.size.height; ++y)
            for (int x = 0; x < image.size.width; ++x)
                ASSERT_EQ(image.at(x, y), paletteColor(model.pixel(x / scale, y / scale)))
                    << "scale " << scale << " at " << x << "," << y;
    }
}

// Redrawing only the changed cells gives the frame a whole redraw gives.
TEST(WindowFrame, RedrawingChangedCellsMatchesAWholeRedraw) {
    const TextFont font = testFont();
    ScreenModel before = textModel();
    before.textCell(2, 4) = Cell{2, 15};
    before.cursorRow = 2;
    before.cursorCol = 4;
    ScreenModel after = before;
    after.textCell(2, 4) = Cell{' ', 10};
    after.textCell(2, 5) = Cell{2, 15};
    after.cursorCol = 5;
    Image image, whole;
    drawScreen(before, font, true, 2, image);
    // Both cells are needed: the cursor left column 4, where the old glyph and underline must be
    // wiped, and now stands on column 5.
    for (int col : {4, 5}) drawTextCell(after, font, 2, col, true, 2, image);
    drawScreen(after, font, true, 2, whole);
    EXPECT_TRUE(image.pixels == whole.pixels);
}

}  // namespace
}  // namespace grilou::pixels
