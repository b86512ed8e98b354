// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ► mark that picks an item of a vertical list: up and down move it,
// Enter takes the item (its 1-based position is left in menuChoice), Esc ends
// the program.
//
// For the ears, the items are spoken as the menu opens, after what is being
// spoken, and the item under the ► each time it moves. They are read off the
// screen right of the ►, as shown, unless `spokenItems` names them (for items
// the screen shows as glyphs).

#include <span>
#include <string>

namespace grilou {

class GameContext;

void menuCursor(GameContext& game, float topRow, float column, float count,
                std::span<const std::string> spokenItems = {});

}  // namespace grilou
