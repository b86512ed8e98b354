// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screenshots taken by xwd: the X Window Dump format, read into packed
// 0xAARRGGBB pixels like the window's own image.

#include <optional>
#include <string>

#include "platform/pixels/WindowFrame.h"

namespace grilou::pixels {

// Reads a dump of a TrueColor screen (ZPixmap, 24 or 32 bits a pixel).
// Gives nothing, with a message in `error`, for anything else.
std::optional<Image> readXwd(const std::string& path, std::string& error);

}  // namespace grilou::pixels
