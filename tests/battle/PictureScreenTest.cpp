// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the defeat picture and the bounds of drawing it.

#include <gtest/gtest.h>

#include <memory>

#include "console/PictureScreen.h"
#include "console/ScreenModel.h"

namespace grilou {
namespace {

// Seven bytes: the mark, four zeros, then the data length with its low byte first. The 26884 bytes
// of a 192 x 140 picture give 0x04 0x69. Two bytes hold at most 65535.
std::string header(std::size_t length, char mark = '\xFD') {
    return std::string{mark, 0, 0, 0, 0, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
}

// The width is stored in bits, eight for each one-byte pixel, and the height in rows, both low
// byte first. A 2 x 2 picture is 16 0 2 0 and then four pixels, eight bytes in all.
std::string pictureData(int width, int height, char pixel = 9) {
    int bits = width * 8;
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8), static_cast<char>(height & 0xFF),
                       static_cast<char>(height >> 8)} +
           std::string(static_cast<std::size_t>(width * height), pixel);
}

struct Loaded {
    PictureLoad result;
    std::vector<std::uint32_t> buffer;
};

// The buffer goes in empty, so its size and contents afterwards are the work of loadPicture alone.
Loaded load(const std::string& bytes) {
    Loaded loaded;
    loaded.result = loadPicture(bytes, loaded.buffer);
    return loaded;
}

TEST(PictureScreen, TheTypeMarkIsNotExamined) {
    auto data = pictureData(2, 2);
    auto a = load(header(data.size(), '\xFD') + data);
    auto b = load(header(data.size(), '\x00') + data);
    EXPECT_EQ(a.result, PictureLoad::Loaded);
    EXPECT_EQ(a.buffer, b.buffer);
    EXPECT_EQ(a.buffer.size(), kPictureBufferElements);
    // The buffer starts after the seven header bytes: byte 0 is the low byte of the width, 2 x 8 =
    // 16, and byte 4 is the first pixel, behind the four size bytes.
    EXPECT_EQ(pictureByte(a.buffer, 0), 16);
    EXPECT_EQ(pictureByte(a.buffer, 4), 9);
}

TEST(PictureScreen, FilesThatDoNotHoldTheirPictureLoadNothing) {
    struct Case {
        std::string bytes;
        PictureLoad result;
    };
    auto wide = pictureData(192, 140);
    // The wide picture alone fills the buffer exactly, so the added "x" is one byte too many. The
    // second header promises 20 bytes where 8 follow. The third has the 6 bytes it promises, but 2
    // x 2 pixels need 8, and the last is shorter than the four size bytes.
    for (const Case& c : {
             Case{header(wide.size() + 1) + wide + "x", PictureLoad::TooLarge},          // more than the buffer
             Case{header(20) + pictureData(2, 2), PictureLoad::Truncated},               // the file ends early
             Case{header(6) + pictureData(2, 2).substr(0, 6), PictureLoad::Incomplete},  // pixels missing
             Case{header(3) + "abc", PictureLoad::Incomplete},
         }) {
        auto loaded = load(c.bytes);
        EXPECT_EQ(loaded.result, c.result);
        for (auto element : loaded.buffer) ASSERT_EQ(element, 0u);
    }
}

TEST(PictureScreen, APictureIsDrawnOnlyWhereItFits) {
    auto screen = std::make_unique<ScreenModel>();
    auto full = pictureData(192, 140, 7);
    auto loaded = load(header(full.size()) + full);
    ASSERT_EQ(loaded.result, PictureLoad::Loaded);
    ASSERT_EQ(full.size(), kPictureBufferBytes);
    // Columns 120 to 311 and rows 50 to 189 are covered, since 120 + 192 = 312 and 50 + 140 = 190.
    // The pixels just outside these edges must stay 0.
    EXPECT_TRUE(putPicture(loaded.buffer, full.size(), 120, 50, *screen));
    EXPECT_EQ(screen->pixel(120, 50), 7);
    EXPECT_EQ(screen->pixel(311, 189), 7);
    EXPECT_EQ(screen->pixel(312, 189), 0);
    EXPECT_EQ(screen->pixel(311, 190), 0);
    EXPECT_EQ(screen->pixel(119, 50), 0);

    struct Case {
        int x, y;
        std::size_t loadedBytes;
    };
    // From x 129 the last column would be 320, and from y 61 the last row 200, one too far in each
    // case. The last case fits by position but has one byte less loaded than its size calls for.
    for (Case c :
         {Case{129, 50, full.size()}, {120, 61, full.size()}, {-1, 0, full.size()}, {120, 50, full.size() - 1}}) {
        // A fresh screen for each case lets the comparison catch even a partly drawn picture.
        auto empty = std::make_unique<ScreenModel>();
        EXPECT_FALSE(putPicture(loaded.buffer, c.loadedBytes, c.x, c.y, *empty)) << c.x << " " << c.y;
        EXPECT_EQ(*empty, ScreenModel{});
    }
    // A picture without columns or rows is just its four size bytes, and drawing it is refused
    // even at 0, 0.
    for (auto [width, height] : {std::pair{0, 3}, {3, 0}}) {
        auto data = pictureData(width, height);
        auto flat = load(header(data.size()) + data);
        EXPECT_FALSE(putPicture(flat.buffer, data.size(), 0, 0, *screen)) << width << "x" << height;
    }
}

}  // namespace
}  // namespace grilou
