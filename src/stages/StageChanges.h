#pragma once
// The ways from stage to stage: the side exits of row 6 and the doors. None
// returns: play continues at the stage start or the stage re-entry.

#include <cstdint>

namespace grilou {

class Game;

[[noreturn]] void rightSideExit(Game& game);
[[noreturn]] void leftSideExit(Game& game);
// A door met by the up step ("q", "c", "u", "b" or °).
[[noreturn]] void doorUp(Game& game, std::uint8_t door);
// A door met by the down step ("b", "q", "u", "c" or °).
[[noreturn]] void doorDown(Game& game, std::uint8_t door);

}  // namespace grilou
