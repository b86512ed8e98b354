// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace grilou::window {

// Unpacks the pixels into tight RGB rows, dropping the top byte, and has libpng write them to a
// stdio stream. Success needs both the encoding and the close, since buffered bytes may fail to
// reach the disk only then; after either failure the partial file is removed.
bool writePng(const std::string& path, const Image& image, std::string& error) {
    // Three bytes a pixel whatever the machine's byte order.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const std::uint32_t pixel : image.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.size.width);
    png.height = static_cast<png_uint_32>(image.size.height);
    png.format = PNG_FORMAT_RGB;
    // The zero row stride tells libpng that the rows follow each other without padding, as `rgb`
    // holds them.
    const bool encoded = png_image_write_to_stdio(&png, file, 0, rgb.data(), 0, nullptr) != 0;
    if (!encoded) error = png.message;
    png_image_free(&png);
    // Cleared so that an older code is not blamed on fclose.
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (encoded && !closed) error = std::strerror(errno != 0 ? errno : EIO);
    if (encoded && closed) return true;
    std::remove(path.c_str());
    return false;
}

}  // namespace grilou::window
