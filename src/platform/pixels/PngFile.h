// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Images written as PNG files (libpng), for screenshots.

#include <string>

#include "host/Files.h"
#include "platform/pixels/WindowFrame.h"

namespace grilou::pixels {

// The image as the bytes of an 8-bit RGB PNG file. False, with the reason
// in `error`, when libpng cannot encode it.
bool encodePng(const Image& image, std::string& bytes, std::string& error);

// Writes the image as a PNG file at `path` through `files`, which replaces
// a file as a save does (a temporary file beside it, then a rename; a link
// replaced, never followed; only a plain file or a new name replaced).
// False, with the reason in `error` (in English, for the script mode's
// messages), when it cannot be written; whatever stood at `path` is then
// left as it was.
bool writePng(const std::string& path, const Image& image, Files& files, std::string& error);

}  // namespace grilou::pixels
