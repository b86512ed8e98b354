// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The handler of the 3-second periodic event: prepares the next monster and,
// on stages with encounters, runs a battle at once.

namespace grilou {

class GameContext;

void encounterTick(GameContext& game);

// Switches the periodic event on and arms it with the encounter handler, as
// every stage start and the return from the pause menu do.
void armEncounters(GameContext& game);

}  // namespace grilou
