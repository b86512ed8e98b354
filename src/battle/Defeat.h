// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lost battle: the defeat picture under "GRILOU EST MORT....", its song,
// one key, and the end of the program.

namespace grilou {

class GameContext;

[[noreturn]] void showDefeat(GameContext& game);

}  // namespace grilou
