// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ► mark that picks an item of a vertical list: up and down move it,
// Enter takes the item (its 1-based position is left in menuChoice), Esc ends
// the program.

namespace grilou {

class GameContext;

void menuCursor(GameContext& game, float topRow, float column, float count);

}  // namespace grilou
