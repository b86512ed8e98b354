// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status menu of the pause menu: ARMES, OBJETS, MAGIES, STATUS, RETOUR.

namespace grilou {

class GameContext;

// Shows the status menu and its screens as often as the player likes and
// returns when RETOUR is chosen; the pause menu then draws itself anew in
// the same loop, so going back and forth never nests.
void showStatusScreens(GameContext& game);

}  // namespace grilou
