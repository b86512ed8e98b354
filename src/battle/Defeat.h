#pragma once
// The lost battle: the defeat picture under "GRILOU EST MORT....", its song,
// one key, and the end of the program.

namespace grilou {

class Game;

[[noreturn]] void showDefeat(Game& game);

}  // namespace grilou
