// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One step of GRILOU for an arrow key: the target cell is read back from the
// screen and decides whether he moves, stops, talks, opens a service, changes
// the stage or meets the dragon.

#include "stages/StepRules.h"

namespace grilou {

class Game;

void heroStep(Game& game, Direction direction);

// The mother's two talks.
void motherTalk(Game& game);

}  // namespace grilou
