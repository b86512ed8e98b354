// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixels/PngFile.h"

#include <png.h>

#include <vector>

namespace grilou::pixels {

namespace {

// Why a file fault stopped a picture, in the words of the script mode.
const char* faultReason(FileFault fault) {
    switch (fault) {
    case FileFault::None: return "";
    case FileFault::FileNotFound:
    case FileFault::PathNotFound: return "no such folder";
    case FileFault::AccessDenied: return "access denied (a folder, or a folder that may not be written)";
    case FileFault::ReadOnlyFile: return "the file may not be replaced";
    case FileFault::DiskFull: return "no room left, or past the file-size limit";
    case FileFault::DeviceError: return "not a plain file, or an input/output error";
    case FileFault::NameTooLong: return "a name too long for its folder";
    }
    // Reached only by a value outside the cases above, so the caller still gets a usable message.
    return "an input/output error";
}

}  // namespace

// The pixel vector must hold width * height entries, because libpng reads that many RGB triples
// from the buffer built here.
bool encodePng(const Image& image, std::string& bytes, std::string& error) {
    // Three bytes a pixel whatever the machine's byte order.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const std::uint32_t pixel : image.pixels) {
        // The cast keeps the low eight bits, which drops the alpha byte: 0xFFAA5500 becomes AA,
        // 55, 00.
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    // libpng requires this structure zeroed, with its version set, before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.size.width);
    png.height = static_cast<png_uint_32>(image.size.height);
    png.format = PNG_FORMAT_RGB;
    // Once to learn the size, once to encode into a buffer of that size.
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the byte count in size. The row stride of 0 means
    // rows are packed without padding, as rgb is.
    bool encoded = png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
    if (encoded) {
        bytes.assign(size, '\0');
        // Size goes in as the buffer's capacity and comes back as the bytes used, so the string is
        // trimmed to it afterwards.
        encoded = png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
        bytes.resize(size);
    }
    if (!encoded) error = png.message;
    png_image_free(&png);
    return encoded;
}

// The picture is encoded fully in memory first, so an encoding failure returns before the file at
// the path is touched.
bool writePng(const std::string& path, const Image& image, Files& files, std::string& error) {
    std::string bytes;
    if (!encodePng(image, bytes, error)) return false;
    const FileFault fault = files.replace(path, bytes);
    if (fault == FileFault::None) return true;
    error = faultReason(fault);
    return false;
}

}  // namespace grilou::pixels
