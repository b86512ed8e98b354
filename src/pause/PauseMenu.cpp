// SPDX-License-Identifier: GPL-3.0-or-later
#include "pause/PauseMenu.h"

#include <string>
#include <string_view>

#include "battle/Encounters.h"
#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "pause/SavedGame.h"
#include "pause/StatusScreens.h"
#include "widgets/MenuCursor.h"
#include "widgets/ShownText.h"

namespace grilou {

namespace {

enum class PauseChoice { Save, Load, Status, Leave };

// The first letter in light green, the rest in white.
void drawEntry(GameContext& game, float row, std::string_view french) {
    Console& console = game.console();
    const std::string entry = game.sameWidth(french);
    console.moveCursor(row, 2);
    console.setColor(10);
    console.printText(entry.substr(0, 1));
    console.setColor(15);
    console.printLine(entry.substr(1));
}

// Rows 18 to 22 are not cleared first: what stood further right stays.
void drawPauseMenu(GameContext& game) {
    Console& console = game.console();
    console.moveCursor(23, 1);
    console.printLine(std::string(40, ' '));
    game.runtime().event().switchOff();
    console.moveCursor(18, 1);
    console.setColor(12);
    console.printLine(game.sameWidth(utf8ToCp437("       ─PAUSE─")));
    // fit: 38
    drawEntry(game, 19, gameText("SAUVEGARDER UNE PARTIE"));
    // fit: 38
    drawEntry(game, 20, gameText("CHARGER UNE PARTIE"));
    // fit: 38
    drawEntry(game, 21, gameText("STATUS"));
    // fit: 38
    drawEntry(game, 22, gameText("RETOUR"));
    sayShown(game, 18, 18, 1, 40);
}

// A letter counts only when it was typed ahead of the menu reading it; the
// menu never waits for one. No letter picks saving.
PauseChoice choose(GameContext& game) {
    GameState& state = game.state();
    menuCursor(game, 19, 1, 4);
    state.lastKey = game.console().readKey();
    const std::string& key = state.lastKey;
    if (state.menuChoice == 1) return PauseChoice::Save;
    if (state.menuChoice == 2 || key == "c" || key == "C") return PauseChoice::Load;
    if (state.menuChoice == 3 || key == "s" || key == "S") return PauseChoice::Status;
    return PauseChoice::Leave;
}

void leave(GameContext& game) {
    Console& console = game.console();
    for (float row = 18; row <= 23; row = row + 1) {
        console.moveCursor(row, 1);
        console.printLine(std::string(50, ' '));
    }
    console.moveCursor(game.state().heroRow, game.state().heroCol);
    armEncounters(game);
}

}  // namespace

void pauseMenu(GameContext& game) {
    for (;;) {
        drawPauseMenu(game);
        switch (choose(game)) {
        case PauseChoice::Save: saveGame(game);
        case PauseChoice::Load: loadGame(game);
        case PauseChoice::Status: showStatusScreens(game); break;
        case PauseChoice::Leave: leave(game); return;
        }
    }
}

}  // namespace grilou
