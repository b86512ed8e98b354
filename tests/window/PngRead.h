// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PNG file read back as the window's packed pixels, to compare a shot with
// the frame it should hold.

#include <optional>
#include <string>

#include "platform/pixels/WindowFrame.h"

namespace grilou::pixels {

std::optional<Image> readPng(const std::string& path, std::string& error);

}  // namespace grilou::pixels
