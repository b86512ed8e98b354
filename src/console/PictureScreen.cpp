// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/PictureScreen.h"

#include "console/ScreenModel.h"

namespace grilou {

// Unpacks a picture file into 32-bit elements and copies its pixels to the screen. Bytes are
// packed lowest first, whatever the machine's byte order, and this function reverses that packing.
// The first four bytes hold the size, and the pixels follow row by row.
std::uint8_t pictureByte(const std::vector<std::uint32_t>& buffer, std::size_t index) {
    std::uint32_t element = buffer[index / 4];
    return static_cast<std::uint8_t>(element >> (8 * (index % 4)));
}

PictureLoad loadPicture(std::string_view file, std::vector<std::uint32_t>& buffer) {
    // Clearing first lets the loop below OR bytes in, and leaves zeros after an early return.
    buffer.assign(kPictureBufferElements, 0);
    if (file.size() < kPictureHeaderBytes) return PictureLoad::Truncated;
    const auto byteAt = [&file](std::size_t index) { return static_cast<unsigned char>(file[index]); };
    const auto length = static_cast<std::size_t>(byteAt(5) | (byteAt(6) << 8));
    if (length > kPictureBufferBytes) return PictureLoad::TooLarge;
    // The header check above keeps this subtraction from wrapping.
    if (file.size() - kPictureHeaderBytes < length) return PictureLoad::Truncated;
    for (std::size_t i = 0; i < length; ++i)
        buffer[i / 4] |= static_cast<std::uint32_t>(byteAt(kPictureHeaderBytes + i)) << (8 * (i % 4));
    if (length < 4 || pictureDimensions(buffer).bytes() > length) {
        buffer.assign(kPictureBufferElements, 0);
        return PictureLoad::Incomplete;
    }
    return PictureLoad::Loaded;
}

bool putPicture(const std::vector<std::uint32_t>& buffer, std::size_t loadedBytes, int x, int y, ScreenModel& screen) {
    if (buffer.empty() || loadedBytes < 4) return false;
    const auto [width, height] = pictureDimensions(buffer);
    if (width <= 0 || height <= 0) return false;
    if (x < 0 || y < 0 || x + width > kPictureWidth || y + height > kPictureHeight) return false;
    const std::size_t needed = pictureDimensions(buffer).bytes();
    // The picture must lie within both the bytes loaded and the buffer itself.
    if (needed > loadedBytes || needed > buffer.size() * 4) return false;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            screen.pixel(x + i, y + j) = pictureByte(buffer, 4 + static_cast<std::size_t>(j * width + i));

    return true;
}

// The width is stored in bits, eight per pixel: a stored 80 with height 4 gives 10 by 4 pixels, 44
// bytes in all.
PictureDimensions pictureDimensions(const std::vector<std::uint32_t>& buffer) {
    if (buffer.empty()) return {0, 0};
    return {(pictureByte(buffer, 0) | (pictureByte(buffer, 1) << 8)) / 8,
            pictureByte(buffer, 2) | (pictureByte(buffer, 3) << 8)};
}

}  // namespace grilou
