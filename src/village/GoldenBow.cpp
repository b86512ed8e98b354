// SPDX-License-Identifier: GPL-3.0-or-later
// The golden bow: the merchant "B" sells it for 200 DH, again and again.

#include "console/Console.h"
#include "game/GameContext.h"
#include "village/Village.h"
#include "village/VillageScreen.h"
#include "widgets/Dialogue.h"
#include "widgets/MenuCursor.h"
#include "widgets/ShownText.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

constexpr float kBowPrice = 200;
constexpr float kMoneyRow = 15;

// Draws the offer and returns how many cells its money line took.
int drawOffer(GameContext& game) {
    int moneyWidth = printMoneyLine(game, kMoneyRow, 1);
    game.console().setColor(15);
    printRule(game, 17, 1);
    printRule(game, 22, 1);
    printYesNo(game);
    sayShown(game, kMoneyRow, kMoneyRow, 1, 40);
    return moneyWidth;
}

// Rows 17 to 22 over columns 1-40, and the money line of row 15, which would
// otherwise stay with the amount from before the choice.
void blankBelowMessage(GameContext& game, int moneyWidth) {
    for (float row = 17; row <= 22; row = row + 1) blankAt(game, row, 1, 40);
    blankAt(game, kMoneyRow, 1, moneyWidth);
}

// Row 16 holds the message from column 2 on; its blanking starts there.
void removeOffer(GameContext& game, int moneyWidth) {
    blankAt(game, 16, 2, 40);
    blankBelowMessage(game, moneyWidth);
}

void sellBow(GameContext& game, int moneyWidth) {
    GameState& state = game.state();
    state.money = state.money - kBowPrice;
    state.bowOwned = "true";
    printAt(game, "GRILOU A OBTENU L'ARC DORE", 15, 16, 1);
    sayShown(game, 16, 16, 1, 40);
    waitSeconds(game, 1);
    game.console().setColor(15);
    blankAt(game, 16, 1, 40);
    blankBelowMessage(game, moneyWidth);
}

void refuseBow(GameContext& game, int moneyWidth) {
    printAt(game, kNotEnoughMoney, 1, 16, 2);
    sayShown(game, 16, 16, 1, 40);
    game.console().waitKey();
    removeOffer(game, moneyWidth);
    game.console().setColor(15);
}

void declineBow(GameContext& game, int moneyWidth) {
    removeOffer(game, moneyWidth);
    showDialogue(game, "OH!", "MAIS CET ARC EST", "DORE!", "DORE!!");
    game.console().setColor(15);
}

}  // namespace

void goldenBow(GameContext& game) {
    showDialogue(game, "MARCHAND", "J'AI L'ARC DORE", "VEUX TU", "LE PRENDRE? AVEC 200 DH");
    const int moneyWidth = drawOffer(game);
    menuCursor(game, 18, 1, 2);
    GameState& state = game.state();
    if (state.menuChoice == 1) {
        // Exactly one of the two runs: the money left after a sale is not tested again.
        if (canPay(state.money, kBowPrice)) sellBow(game, moneyWidth);
        else refuseBow(game, moneyWidth);
    } else if (state.menuChoice == 2) {
        declineBow(game, moneyWidth);
    }
    state.heroRow = state.heroRow + 1;
    game.console().moveCursor(state.heroRow, state.heroCol);
}

}  // namespace grilou
