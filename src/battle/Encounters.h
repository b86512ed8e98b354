#pragma once
// The handler of the 3-second periodic event: prepares the next monster and,
// on stages with encounters, runs a battle at once.

namespace grilou {

class Game;

void encounterTick(Game& game);

}  // namespace grilou
