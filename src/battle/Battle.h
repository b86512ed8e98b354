// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One whole battle between the hero and one monster, on a screen of its own.

#include <string>

namespace grilou {

class GameContext;

// Returns only when the monster is beaten (battleOutcome 1); a defeat or Esc
// ends the program inside it. The colour, the shot and the strength are the
// game state's own fields, read again at every use: whatever changes them
// while the battle runs changes the monster from then on.
void runBattle(GameContext& game, float& monsterColor, std::string glyph, std::string& monsterShot,
               float& monsterStrength);

}  // namespace grilou
