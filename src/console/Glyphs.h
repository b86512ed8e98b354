// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The code page 437 characters the game gives a meaning: the people and
// things of the maps and the block that draws walls and bars.

#include <cstdint>
#include <string>

namespace grilou::glyph {

inline constexpr std::uint8_t kMother = 1;       // ☺
inline constexpr std::uint8_t kHero = 2;         // ☻ GRILOU
inline constexpr std::uint8_t kDragon = 15;      // ☼ DIVODIRO
inline constexpr std::uint8_t kClub = 5;         // ♣ a tree
inline constexpr std::uint8_t kSpade = 6;        // ♠ a tree
inline constexpr std::uint8_t kBlock = 219;      // █
inline constexpr std::uint8_t kLowerHalf = 220;  // ▄ furniture, the lower half of a wall
inline constexpr std::uint8_t kHouseDoor = 248;  // ° the family house's door

// A glyph as a text of `count` characters, ready to print.
inline std::string text(std::uint8_t code, std::size_t count = 1) {
    return std::string(count, static_cast<char>(code));
}

}  // namespace grilou::glyph
