// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dragon DIVODIRO: its talk, its battle, the victory and the credits.

namespace grilou {

class GameContext;

[[noreturn]] void bossBattle(GameContext& game);
[[noreturn]] void showCredits(GameContext& game);

}  // namespace grilou
