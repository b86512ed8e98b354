// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The defeat picture: read once at start-up into its buffer, drawn on the
// picture screen from there. File: a 7-byte header (a type mark, two ignored
// words, the byte count L), then L bytes: width in bits, height, one palette
// index per pixel.

#include <cstdint>
#include <string_view>
#include <vector>

namespace grilou {

struct ScreenModel;

constexpr std::size_t kPictureBufferElements = 6721;
constexpr std::size_t kPictureBufferBytes = kPictureBufferElements * 4;
constexpr std::size_t kPictureHeaderBytes = 7;
// The most of a picture file that can ever be loaded: what lies beyond is never read.
constexpr std::size_t kPictureFileMaxBytes = kPictureHeaderBytes + kPictureBufferBytes;

// Fills the buffer (6721 four-byte elements) from the bytes of a picture
// file. A file whose byte count exceeds the buffer, that ends before its
// bytes, or whose picture (4 + width x height bytes) does not lie within its
// bytes, loads nothing (the buffer stays all 0) and is reported by the
// result; such a picture is then never drawn.
enum class PictureLoad { Loaded, TooLarge, Truncated, Incomplete };
PictureLoad loadPicture(std::string_view file, std::vector<std::uint32_t>& buffer);

// Draws the picture held in the buffer with its top-left pixel at (x, y).
// Returns false, drawing nothing, when the picture would not fit on the
// screen, has no width or height, or claims more pixels than the buffer holds.
bool putPicture(const std::vector<std::uint32_t>& buffer, std::size_t loadedBytes, int x, int y, ScreenModel& screen);

// The size of the picture held in the buffer, from its first two words.
struct PictureDimensions {
    int width;
    int height;
    // The bytes the picture takes in the buffer: 4 + width x height.
    std::size_t bytes() const { return 4 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};
PictureDimensions pictureDimensions(const std::vector<std::uint32_t>& buffer);

// The bytes of the buffer, first byte first.
std::uint8_t pictureByte(const std::vector<std::uint32_t>& buffer, std::size_t index);

}  // namespace grilou
