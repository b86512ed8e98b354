// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stage maps: a text file per stage, printed onto the cleared screen in light
// green, one file line per row. From then on the screen is the map.

#include <string>

namespace grilou {

class GameContext;

// The file name of a stage number ("st10.ach"), or "" for a number without a file.
std::string stageFileName(float number);

// Clears the screen and draws the stage; a number without a file leaves the
// screen empty. Ends with colour 15 and the cursor below the last row drawn.
void loadStage(GameContext& game, float number);

}  // namespace grilou
