// SPDX-License-Identifier: GPL-3.0-or-later
#include "pause/StatusScreens.h"

#include <string>
#include <string_view>

#include "battle/BattleScreen.h"
#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Glyphs.h"
#include "console/NumberForm.h"
#include "game/GameContext.h"
#include "host/Speech.h"
#include "widgets/MenuCursor.h"
#include "widgets/ShownText.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

// The entries of the status menu, in their order on screen.
enum StatusChoice { kWeapons = 1, kItems, kSpells, kValues, kBack };

struct StatusEntry {
    std::string_view french;
    std::size_t width;  // with the blanks that follow it
};

// The first letters in light green, the rest of each entry in white. The
// blanks after ARMES and OBJETS wipe what the screens left on those rows.
void drawStatusMenu(GameContext& game) {
    blankAt(game, 21, 1, 1);
    printAt(game, utf8ToCp437("     ─STATUS─ "), 12, 18, 1);
    const StatusEntry entries[] = {// fit: 38
                                   {gameText("ARMES"), 29},
                                   // fit: 38
                                   {gameText("OBJETS"), 32},
                                   // fit: 38
                                   {gameText("MAGIES"), 6},
                                   // fit: 38
                                   {gameText("STATUS"), 6},
                                   // fit: 38
                                   {gameText("RETOUR"), 6}};
    Console& console = game.console();
    float row = 19;
    for (const StatusEntry& entry : entries) {
        std::string text(game.translated(entry.french));
        if (text.size() < entry.width) text.resize(entry.width, ' ');
        console.moveCursor(row, 2);
        console.setColor(10);
        console.printLine(text.substr(0, 1));
        console.moveCursor(row, 3);
        console.setColor(15);
        console.printLine(text.substr(1));
        row = row + 1;
    }
    sayShown(game, 18, 18, 1, 40);
}

void clearScreenRows(GameContext& game) {
    for (float row = 19; row <= 23; row = row + 1) blankAt(game, row, 1, 40);
}

void heading(GameContext& game, const char* utf8) {
    game.console().moveCursor(18, 1);
    game.console().printLine(game.sameWidth(utf8ToCp437(utf8)));
}

// Each weapon has its own place on row 19; one not owned leaves it blank.
void showWeapons(GameContext& game) {
    const GameState& state = game.state();
    heading(game, "      ─ARMES─");
    clearScreenRows(game);
    if (owned(state.firstWeaponOwned)) printAt(game, glyph::text(0x0F), 2, 19, 1);  // ☼
    if (owned(state.bowOwned)) printAt(game, '}' + std::string(22, ' '), 14, 19, 3);
    if (owned(state.swordOwned)) printAt(game, glyph::text(0xB3) + std::string(22, ' '), 9, 19, 5);  // │
    // The weapons are glyphs on screen: they are spoken by name.
    std::string said = shownText(game.console(), 18, 1, 40);
    for (int slot = 1; slot <= 3; ++slot)
        if (owned(state.*weaponInSlot(slot).flag)) said += ", " + spokenWeapon(game, slot);
    game.speech().say(said);
    waitForEnter(game);
}

void showItems(GameContext& game) {
    const GameState& state = game.state();
    game.console().setColor(12);
    heading(game, "      ─OBJETS─");
    clearScreenRows(game);
    game.console().setColor(15);
    // fit: 6
    printAt(game, "POTION", 15, 19, 1);
    printAt(game, numberText(state.potions), 2, 19, 7);
    // fit: 5
    printAt(game, "ETHER", 15, 20, 1);
    printAt(game, numberText(state.ethers), 2, 20, 6);
    sayShown(game, 18, 20, 1, 40);
    waitForEnter(game);
    blankAt(game, 20, 1, 1);  // the E of ETHER, which the menu does not cover
}

void showSpells(GameContext& game) {
    game.console().setColor(12);
    heading(game, "      ─MAGIES─");
    clearScreenRows(game);
    if (owned(game.state().fireMagicOwned)) printAt(game, "MAGIE DE FEU", 15, 19, 1);
    sayShown(game, 18, 19, 1, 40);
    waitForEnter(game);
}

// The erasing afterwards takes only two columns of the values: longer values
// stay visible beside the menu's AGIES and TATUS until the pause menu is left.
void showValues(GameContext& game) {
    const GameState& state = game.state();
    printAt(game, utf8ToCp437("    ─STATUS─ "), 12, 18, 1);
    clearScreenRows(game);
    // Each label is followed by its value from column 9.
    const std::pair<std::string_view, float> lines[] = {// fit: 7
                                                        {gameText("ARGENT"), state.money},
                                                        // fit: 7
                                                        {gameText("ATTAQUE"), state.attack},
                                                        // fit: 7
                                                        {gameText("DEFENSE"), state.defense},
                                                        // fit: 7
                                                        {gameText("NIVEAU"), state.level}};
    float row = 19;
    for (const auto& [label, value] : lines) {
        printAt(game, label, 15, row, 1);
        printAt(game, numberText(value), 2, row, 9);
        row = row + 1;
    }
    sayShown(game, 18, 22, 1, 40);
    waitForEnter(game);
    blankAt(game, 20, 1, 1);
    blankAt(game, 22, 1, 1);
    blankAt(game, 21, 9, 2);
    blankAt(game, 22, 9, 2);
}

}  // namespace

void showStatusScreens(GameContext& game) {
    for (;;) {
        drawStatusMenu(game);
        menuCursor(game, 19, 1, 5);
        switch (static_cast<int>(game.state().menuChoice)) {
        case kWeapons: showWeapons(game); break;
        case kItems: showItems(game); break;
        case kSpells: showSpells(game); break;
        case kValues: showValues(game); break;
        default: return;
        }
    }
}

}  // namespace grilou
