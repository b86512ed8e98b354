// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/VillageScreen.h"

#include <string>

#include "console/Console.h"
#include "console/NumberForm.h"
#include "game/GameContext.h"

namespace grilou {

// The width lets a caller blank exactly this line later: a 6-character label and a 4-character
// number form give 6 + 4 + 1 = 11. Colour 2 is still set on return, so callers choose their own
// colour before drawing on.
int printMoneyLine(GameContext& game, float row, float col) {
    Console& console = game.console();
    const float money = game.state().money;
    console.moveCursor(row, col);
    console.setColor(15);
    const std::string label = game.sameWidth("ARGENT");
    console.printText(label);
    console.setColor(2);
    console.printNumber(money, true);
    // The label, the number form and the trailing blank.
    return static_cast<int>(label.size() + numberText(money).size()) + 1;
}

void printRule(GameContext& game, float row, float col) {
    game.console().moveCursor(row, col);
    game.console().printLine(std::string(40, '\xC4'));
}

void printYesNo(GameContext& game) {
    game.console().moveCursor(18, 2);
    game.console().printLine(game.sameWidth("OUI"));
    game.console().moveCursor(19, 2);
    game.console().printLine(game.sameWidth("NON"));
}

// For a price of 100, 99 is refused (99 > 99 fails) and 100 passes.
bool canPay(float money, float price) { return money > price - 1; }

}  // namespace grilou
