// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where am I: the stage; for each of the four directions, what the hero
// meets and after how many free steps; then the ways out: for each
// direction, the nearest door, stage exit or opening in a wall that a
// shortest walk starting that way reaches, and in how many steps. All of it
// is read off the screen with the game's own step outcome. It only reads:
// nothing on the screen or in the state moves.

#include <string>

#include "stages/SpokenTexts.h"
#include "stages/StepOutcome.h"

namespace grilou {

class GameContext;

// What a step that does not simply walk on meets.
spoken::Thing thingMet(const StepOutcome& outcome);

// The text to speak: "la maison. à droite, 3 pas puis un mur. ... sorties :
// à droite, un passage à 6 pas ; ...", or the stage alone while the hero is
// not on the screen (in a battle, say).
std::string whereAmI(GameContext& game);

}  // namespace grilou
