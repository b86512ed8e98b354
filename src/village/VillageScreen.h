// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing pieces the village panels share: the money line, the rules, the
// OUI/NON pair, blanking, and the price test.

#include <string_view>

#include "game/TextCatalogue.h"

namespace grilou {

class GameContext;

// "ARGENT" in colour 15 at (row, col), then the money in colour 2, line ended.
// Returns how many cells the line took.
int printMoneyLine(GameContext& game, float row, float col);
// 40 × "─" at (row, col) in the current colour, line ended.
void printRule(GameContext& game, float row, float col);
// "OUI" at (18, 2) and "NON" at (19, 2) in the current colour.
void printYesNo(GameContext& game);

// Money buys when it is more than the price minus 1; money only ever moves by
// whole amounts, so this means the price or more.
bool canPay(float money, float price);

inline constexpr std::string_view kNotEnoughMoney = gameText("PAS ASSEZ DE SOUS");

}  // namespace grilou
