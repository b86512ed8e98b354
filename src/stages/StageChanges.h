// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways from stage to stage: the side exits of row 6 and the doors. None
// returns: play continues at the stage start or the stage re-entry.

#include <cstdint>

namespace grilou {

class GameContext;

[[noreturn]] void rightSideExit(GameContext& game);
[[noreturn]] void leftSideExit(GameContext& game);
// A door met by the up step ("q", "c", "u", "b" or °).
[[noreturn]] void doorUp(GameContext& game, std::uint8_t door);
// A door met by the down step ("b", "q", "u", "c" or °).
[[noreturn]] void doorDown(GameContext& game, std::uint8_t door);

}  // namespace grilou
