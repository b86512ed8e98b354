// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon shop: potions, the fire magic, ethers and the sword, bought as
// often as the money lasts, until "BYE".

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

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

// The list stands from row 1, column 30; the ► moves in column 29.
constexpr float kListCol = 30;
constexpr float kMarkCol = 29;

struct Item {
    std::string_view label;
    int labelWidth;  // the label padded, so that the prices line up as they do
    std::string_view price;
    float cost;
    void (*buy)(GameState&);
    // Whether the ► left on the item's row stays until the next choice (or
    // is blanked right after this one).
    bool markStays;
};

const Item kItems[] = {
    // fit: 13
    {gameText("POTION"), 14, gameText("50  DH"), 50, [](GameState& s) { s.potions = s.potions + 1; }, true},
    // fit: 13
    {gameText("MAGIE DE FEU"), 14, gameText("300 DH"), 300, [](GameState& s) { s.fireMagicOwned = "true"; }, true},
    // fit: 14
    {gameText("ETHER"), 15, gameText("70 DH"), 70, [](GameState& s) { s.ethers = s.ethers + 1; }, false},
    // fit: 14
    {gameText("EPEE"), 15, gameText("500 DH"), 500, [](GameState& s) { s.swordOwned = "true"; }, false},
};

// Under the items: "BYE", the last choice, then the money line and the
// refusal, each a row lower.
constexpr int kByeChoice = static_cast<int>(std::size(kItems)) + 1;
constexpr float kByeRow = kByeChoice;
constexpr float kMoneyRow = kByeRow + 1;
constexpr float kRefusalRow = kMoneyRow + 1;

float rowOf(int choice) { return static_cast<float>(choice); }

void drawList(GameContext& game) {
    Console& console = game.console();
    float row = 1;
    for (const Item& item : kItems) {
        console.moveCursor(row, kListCol);
        console.setColor(15);
        std::string label(game.translated(item.label));
        label.resize(std::max(label.size(), static_cast<std::size_t>(item.labelWidth)), ' ');
        console.printText(label);
        console.setColor(2);
        console.printLine(game.translated(item.price));
        row = row + 1;
    }
    printAt(game, "BYE", 15, kByeRow, kListCol);
}

// Nothing is checked against what is owned: the magic and the sword can be
// paid for again.
void sell(GameContext& game, const Item& item) {
    GameState& state = game.state();
    if (canPay(state.money, item.cost)) {
        state.money = state.money - item.cost;
        item.buy(state);
    } else {
        printAt(game, kNotEnoughMoney, 12, kRefusalRow, kListCol);
        sayShown(game, kRefusalRow, kRefusalRow, kListCol);
        waitKeys(game, 1);
        blankAt(game, kRefusalRow, kListCol, 17);
    }
}

// Blanks the shop's area, rows 1-7 from column 29, whatever the stage had there.
void closeShop(GameContext& game) {
    for (float row = 1; row <= kRefusalRow; row = row + 1) blankAt(game, row, kMarkCol, 40);
    GameState& state = game.state();
    state.heroRow = state.heroRow + 1;
    game.console().setColor(15);
    game.console().moveCursor(state.heroRow, state.heroCol);
}

}  // namespace

void weaponShop(GameContext& game) {
    showDialogue(game, "MARCHAND", "IL YA TOUS CE", "QUE TU", "VEUX");
    drawList(game);
    for (;;) {
        // The marks that stay are blanked here, the others right after their choice.
        for (int choice = 1; choice < kByeChoice; ++choice)
            if (kItems[choice - 1].markStays) blankAt(game, rowOf(choice), kMarkCol, 1);
        printMoneyLine(game, kMoneyRow, kListCol);
        sayShown(game, kMoneyRow, kMoneyRow, kListCol);
        menuCursor(game, 1, kMarkCol, static_cast<float>(kByeChoice));
        const int choice = static_cast<int>(game.state().menuChoice);
        if (choice == kByeChoice) {
            closeShop(game);
            return;
        }
        const Item& item = kItems[choice - 1];
        sell(game, item);
        if (!item.markStays) blankAt(game, rowOf(choice), kMarkCol, 1);
    }
}

}  // namespace grilou
