// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Images written as PNG files (libpng), for screenshots.

#include <string>

#include "platform/window/WindowFrame.h"

namespace grilou::window {

// Writes the image as an 8-bit RGB PNG file at `path`, replacing a file of
// that name. False, with the reason in `error`, when the file cannot be
// written; nothing is then left at `path`.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace grilou::window
