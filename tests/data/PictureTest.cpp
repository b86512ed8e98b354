// SPDX-License-Identifier: GPL-3.0-or-later
// The defeat picture as the game loads it, and the palette and PNG that the
// documentation's rendering relies on.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Picture.h"

using namespace datatools;

namespace {

// Reads a 16-bit number, low byte first: 04 69 gives 0x6904, or 26884. The casts keep bytes from
// 0x80 up from turning negative, and the caller must make sure that at + 1 lies inside the string.
unsigned word(const std::string& b, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

TEST(DefeatPicture, FillsTheBufferAndFitsWhereItIsDrawn) {
    std::ifstream in(std::string(GRILOU_DATA_DIR) + "/img/perdu.bsv", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last header word read below ends at byte 10, so eleven bytes are needed before any of
    // them is looked at.
    ASSERT_GE(b.size(), 11u);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0xFD);
    const unsigned length = word(b, 5);
    EXPECT_EQ(length, 26884u);  // exactly the game's picture buffer
    EXPECT_EQ(b.size(), 7u + length);
    // The width is stored in bits, eight to a pixel: 1536 / 8 = 192. The division would hide a
    // remainder, hence the separate check that there is none.
    const unsigned width = word(b, 7) / 8;
    const unsigned height = word(b, 9);
    EXPECT_EQ(word(b, 7) % 8, 0u);
    EXPECT_EQ(width, 192u);
    EXPECT_EQ(height, 140u);
    // Two words for the size, then one byte a pixel: 4 + 192 * 140 = 26884.
    EXPECT_EQ(4u + width * height, length);
    EXPECT_LE(120u + width, 320u);  // drawn with its corner at (120, 50)
    EXPECT_LE(50u + height, 200u);
}

TEST(DefeatPicture, PaletteIsTheVgaDefault) {
    struct Case {
        int index;
        unsigned rgb;
    };
    const Case cases[] = {
        {0, 0x000000},  {1, 0x0000AA},   {2, 0x00AA00},   {3, 0x00AAAA},   {4, 0xAA0000},   {5, 0xAA00AA},
        {6, 0xAA5500},  {7, 0xAAAAAA},   {8, 0x555555},   {9, 0x5555FF},   {10, 0x55FF55},  {11, 0x55FFFF},
        {12, 0xFF5555}, {13, 0xFF55FF},  {14, 0xFFFF55},  {15, 0xFFFFFF},  {16, 0x000000},  {31, 0xFFFFFF},
        {32, 0x0000FF}, {36, 0xFF00FF},  {40, 0xFF0000},  {44, 0xFFFF00},  {48, 0x00FF00},  {52, 0x00FFFF},
        {33, 0x4100FF}, {104, 0x000071}, {176, 0x000041}, {247, 0x2C3041}, {248, 0x000000}, {255, 0x000000},
    };
    for (const auto& c : cases) {
        const Rgb p = vgaPalette()[static_cast<std::size_t>(c.index)];

        // Packs the three channels as 0xRRGGBB so that one comparison covers them and a failure
        // shows the whole colour.
        EXPECT_EQ(static_cast<unsigned>(p.r << 16 | p.g << 8 | p.b), c.rgb) << "index " << c.index;
    }
}

// One error string serves all three calls, so each call must replace the message left by the one
// before. Lines are counted from 1.
TEST(DefeatPicture, ScriptFaultsNameTheirLine) {
    std::string error;
    drawPicture("size 10 10\ndisc 5 5 3 300\n", error);
    EXPECT_EQ(error, "line 2: colour must be 0 to 255");
    drawPicture("size 400 10\n", error);
    EXPECT_EQ(error, "line 1: size must fit the 320x200 screen");
    drawPicture("rect 0 0 1 1 1\n", error);
    EXPECT_EQ(error, "line 1: 'size' must come first");
}

TEST(DefeatPicture, PngIsWellFormed) {
    std::string error;
    // The dot is drawn after the rectangle and so lies on top of it: column 1 of row 1 is pixel 1
    // * 3 + 1 = 4, the fifth in the list.
    const Picture p = drawPicture("size 3 2\nrect 0 0 3 2 4\ndot 1 1 15\n", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{4, 4, 4, 4, 15, 4}));
    const std::string png = writePng(p, 2);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // 3 x 2 pixels shown twice as large, 8-bit palette indices
    EXPECT_EQ(png.substr(16, 10), std::string("\0\0\0\x06\0\0\0\x04\x08\x03", 10));
    // The closing chunk is twelve bytes: a length of zero, its name and its checksum. The explicit
    // count keeps the NULs, at which a plain literal would end.
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
}
