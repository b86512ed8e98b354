// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8x8 character set used to draw text on the picture screen: eight rows
// of eight pixels per character, the leftmost pixel in the highest bit.

#include <array>
#include <cstdint>

namespace grilou {

const std::array<std::uint8_t, 8>& fontGlyph(std::uint8_t code);

}  // namespace grilou
