// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngRead.h"

#include <png.h>

#include <vector>

namespace grilou::pixels {

// Decodes a PNG through libpng's simplified API into 8-bit RGB, then packs each pixel as opaque
// 0xFFRRGGBB. On a failed open or decode it returns nothing and leaves the path and libpng's
// message in `error`.
std::optional<Image> readPng(const std::string& path, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = path + ": " + png.message;
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    Image image;
    image.size = {static_cast<int>(png.width), static_cast<int>(png.height)};
    // Bytes AA 55 00 become 0xFFAA5500, the layout the frames are compared in.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        image.pixels.push_back(0xFF000000u | (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) |
                               rgb[i + 2]);
    return image;
}

}  // namespace grilou::pixels
