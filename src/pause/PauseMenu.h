// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause menu that Enter opens during play: save, load, the status
// screens, or back to play. No battle can start while it is shown.

namespace grilou {

class GameContext;

// Returns to the main loop when the menu is left; saving and loading go on
// at the stage re-entry instead. A key typed right after the Enter that
// closed the menu is left in lastKey for the main loop's end-of-turn test.
void pauseMenu(GameContext& game);

}  // namespace grilou
