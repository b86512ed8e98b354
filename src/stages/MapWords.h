// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the maps carry (the village's name, the shop signs), drawn in
// the player's language in the cells where the map has them.

#include <string>
#include <string_view>

namespace grilou {

class GameContext;

// The line of a stage file with each of its words translated: a word and
// the blanks on either side of it are its cells, in which the translation
// stands centred, blanks around it. In French the line is left as it is.
std::string translateMapWords(const GameContext& game, std::string_view line);

}  // namespace grilou
