// SPDX-License-Identifier: GPL-3.0-or-later
// The inn: for 100 DH a night doubles attack, defence, potions and ethers.

#include <cmath>
#include <limits>

#include "console/Console.h"
#include "game/GameContext.h"
#include "stages/StageLoader.h"
#include "village/Village.h"
#include "village/VillageScreen.h"
#include "widgets/Dialogue.h"
#include "widgets/MenuCursor.h"
#include "widgets/ShownText.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

constexpr float kNightPrice = 100;

// Twice the value; a value too large to double stays at the largest number
// instead of becoming infinite.
float doubled(float value) {
    float result = value * 2;
    if (std::isinf(result) && !std::isinf(value)) return std::copysign(std::numeric_limits<float>::max(), value);
    return result;
}

void drawPanel(GameContext& game) {
    Console& console = game.console();
    console.setColor(15);
    printRule(game, 17, 1);
    printRule(game, 22, 10);
    printMoneyLine(game, 16, 3);
    console.setColor(15);
    printYesNo(game);
    sayShown(game, 16, 16, 1, 40);
}

// Removes the panel: rows 16 to 22 but 21 over columns 1-40, and the end of
// the lower rule, which reaches column 49.
void removePanel(GameContext& game) {
    for (float row : {16.0f, 17.0f, 18.0f, 19.0f, 20.0f, 22.0f}) blankAt(game, row, 1, 40);
    blankAt(game, 22, 41, 9);
}

// The screen goes black for a second, the values double and the stage is
// drawn again; the hero is drawn back by the step that opened the inn.
void sleepOneNight(GameContext& game) {
    Console& console = game.console();
    GameState& state = game.state();
    console.clearScreen();
    state.money = state.money - kNightPrice;
    waitSeconds(game, 1);
    state.potions = doubled(state.potions);
    state.attack = doubled(state.attack);
    state.defense = doubled(state.defense);
    state.ethers = doubled(state.ethers);
    loadStage(game, state.stage);
    console.moveCursor(state.heroRow, state.heroCol);
    state.heroRow = state.heroRow + 1;
    console.moveCursor(state.heroRow, state.heroCol);
}

void refuseNight(GameContext& game) {
    Console& console = game.console();
    GameState& state = game.state();
    printAt(game, kNotEnoughMoney, 1, 23, 1);
    sayShown(game, 23, 23, 1, 40);
    console.waitKey();
    blankAt(game, 23, 1, 18);
    removePanel(game);
    state.heroRow = state.heroRow + 1;
    console.moveCursor(state.heroRow, state.heroCol);
    console.setColor(15);
}

void declineNight(GameContext& game) {
    GameState& state = game.state();
    removePanel(game);
    state.heroRow = state.heroRow + 1;
    showDialogue(game, "MARCHAND", "MAIS C'EST", "SEULEMENT AVEC", "100 DH!");
    game.console().moveCursor(state.heroRow, state.heroCol);
}

}  // namespace

void inn(GameContext& game) {
    showDialogue(game, "MARCHAND", "VEUX", "TU", "DORMIR?");
    showDialogue(game, "MARCHAND", "ET L'ATTAQUE, LA DEFENSE", "LA POTION,ET L'ETHER", "SE MULTIPLIRONT PAR 2");
    showDialogue(game, "MARCHAND", "ET SEULEMENT", "AVEC", "100 DH");
    drawPanel(game);
    menuCursor(game, 18, 1, 2);
    if (game.state().menuChoice == 1) {
        // Exactly one of the two runs: money left after a night is not tested again.
        if (canPay(game.state().money, kNightPrice)) sleepOneNight(game);
        else refuseNight(game);
    } else if (game.state().menuChoice == 2) {
        declineNight(game);
    }
    game.console().setColor(15);
    game.console().moveCursor(game.state().heroRow, game.state().heroCol);
}

}  // namespace grilou
