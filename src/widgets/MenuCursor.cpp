// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MenuCursor.h"

#include "console/Console.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "host/Keys.h"

namespace grilou {

namespace {
const std::string kMark = "\x10";  // ►
constexpr float kMarkColor = 12;
}  // namespace

void menuCursor(GameContext& game, float topRow, float column, float count) {
    Console& console = game.console();
    GameState& state = game.state();
    state.menuChoice = 1;
    float markRow = topRow;
    console.setColor(kMarkColor);
    console.moveCursor(markRow, column);
    console.printLine(kMark);
    for (;;) {
        game.poll();
        std::string key = console.readKey();
        if (key.empty()) {
            game.runtime().idle();
            continue;
        }
        if (key == keys::kDown && state.menuChoice < count) {
            state.menuChoice = state.menuChoice + 1;
            console.moveCursor(markRow, column);
            console.printLine(" ");
            markRow = markRow + 1;
            console.setColor(kMarkColor);
            console.moveCursor(markRow, column);
            console.printLine(kMark);
        } else if (key == keys::kUp && markRow > topRow) {
            state.menuChoice = state.menuChoice - 1;
            console.moveCursor(markRow, column);
            console.printLine(" ");
            markRow = markRow - 1;
            console.setColor(kMarkColor);
            console.moveCursor(markRow, column);
            console.printLine(kMark);
        } else if (key == keys::kEsc) {
            game.endProgram(EndReason::Menu);
        } else if (key == keys::kEnter) {
            return;
        }
    }
}

}  // namespace grilou
