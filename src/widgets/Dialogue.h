// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The talk box of rows 17 to 22, columns 1 to 40: a speaker and three lines,
// each typed out at ten characters a second and confirmed with Enter.

#include <string_view>

namespace grilou {

class GameContext;

void showDialogue(GameContext& game, std::string_view speaker, std::string_view line1, std::string_view line2,
                  std::string_view line3);

}  // namespace grilou
