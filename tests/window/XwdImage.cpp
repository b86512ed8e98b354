// SPDX-License-Identifier: GPL-3.0-or-later
#include "XwdImage.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <vector>

namespace grilou::pixels {
namespace {

// The header's fields, each a 32-bit big-endian number, in file order.
enum Field {
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    ColorCount,
    // Only the first 20 fields are named here, but all 25 are read, so the fixed part of the
    // header takes 4 * 25 = 100 bytes.
    FieldCount = 25
};

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The 8-bit value of a colour channel under its mask.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    // A zero mask would give a shift of 32 and a division by zero below.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    const std::uint32_t top = mask >> shift;
    // Stretches the channel's range to 0..255, rounding down: mask 0xF800 gives shift 11 and top
    // 31, so a value of 16 becomes 4080 / 31 = 131.
    return value * 255 / top;
}

}  // namespace

std::optional<Image> readXwd(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that cannot be opened leaves the vector empty and is turned away here too.
    if (bytes.size() < 4 * FieldCount) {
        error = path + ": not an X window dump";
        return std::nullopt;
    }
    std::uint32_t h[FieldCount];
    for (int i = 0; i < FieldCount; ++i) h[i] = bigEndian(&bytes[static_cast<std::size_t>(4 * i)]);
    if (h[FileVersion] != 7 || h[PixmapFormat] != 2 || (h[BitsPerPixel] != 32 && h[BitsPerPixel] != 24)) {
        error = path + ": not a version 7 ZPixmap dump of 24 or 32 bits a pixel";
        return std::nullopt;
    }
    // The pixels come after the header and the colour map, whose entries take 12 bytes each.
    const std::size_t start = h[HeaderSize] + 12 * static_cast<std::size_t>(h[ColorCount]);
    const std::size_t width = h[PixmapWidth], height = h[PixmapHeight], stride = h[BytesPerLine];
    const std::size_t pixelBytes = h[BitsPerPixel] / 8;
    // A row may be longer than its pixels because of padding: 3 pixels of 24 bits fill 9 bytes of
    // a 12-byte line.
    if (start + stride * height > bytes.size() || width * pixelBytes > stride) {
        error = path + ": shorter than its header says";
        return std::nullopt;
    }
    Image image;
    image.size = {static_cast<int>(width), static_cast<int>(height)};
    image.pixels.resize(width * height);
    const bool mostSignificantFirst = h[ByteOrder] == 1;
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[start + y * stride + x * pixelBytes];
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < pixelBytes; ++b) {
                // With 3 bytes a pixel the shifts run 16, 8, 0 when the most significant byte is
                // first, otherwise 0, 8, 16.
                const std::size_t shift = 8 * (mostSignificantFirst ? pixelBytes - 1 - b : b);
                pixel |= std::uint32_t{p[b]} << shift;
            }
            // The masks decide which bits are which colour; alpha is always set to opaque.
            image.pixels[y * width + x] = 0xFF000000u | (channel(pixel, h[RedMask]) << 16) |
                                          (channel(pixel, h[GreenMask]) << 8) | channel(pixel, h[BlueMask]);
        }
    return image;
}

}  // namespace grilou::pixels
