// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving and loading a game from the pause menu. Both ask for a name on
// row 17 and go on at the stage re-entry: they never return to the menu.

namespace grilou {

class GameContext;

[[noreturn]] void saveGame(GameContext& game);
[[noreturn]] void loadGame(GameContext& game);

}  // namespace grilou
