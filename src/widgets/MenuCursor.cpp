// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MenuCursor.h"

#include "console/Console.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "host/Keys.h"
#include "host/Speech.h"
#include "widgets/ShownText.h"

namespace grilou {

namespace {
// Runs a vertical menu to its end: it draws the mark, speaks the list, then loops on key presses
// until Enter returns or Esc ends the program. The choice is held twice, as menuChoice in the game
// state and as the row of the mark, and both must move together. Speech works from the mark's row,
// while the caller reads menuChoice.
const std::string kMark = "\x10";  // ►
constexpr float kMarkColor = 12;

// The item of the 1-based position, as spoken.
std::string itemText(GameContext& game, float topRow, float column, std::span<const std::string> spokenItems,
                     int position) {
    if (!spokenItems.empty()) {
        // A position past the end of the names gives an empty string, which both callers pass over
        // in silence.
        const auto index = static_cast<std::size_t>(position - 1);
        return index < spokenItems.size() ? spokenItems[index] : std::string();
    }
    // With topRow 8, position 3 is read from row 10; the column after the mark is used so that the
    // mark is not read.
    return shownItem(game.console(), roundToCell(topRow) + position - 1, roundToCell(column) + 1);
}

void sayItems(GameContext& game, float topRow, float column, float count, std::span<const std::string> spokenItems) {
    std::string items;
    for (int position = 1; static_cast<float>(position) <= count; ++position) {
        const std::string item = itemText(game, topRow, column, spokenItems, position);
        if (item.empty()) continue;
        if (!items.empty()) items += ", ";
        items += item;
    }
    // Queued with sayNext, whereas a moved mark uses say, so a new choice does not wait for the
    // list to finish.
    if (!items.empty()) game.speech().sayNext(items);
}

}  // namespace

void menuCursor(GameContext& game, float topRow, float column, float count, std::span<const std::string> spokenItems) {
    Console& console = game.console();
    GameState& state = game.state();
    state.menuChoice = 1;
    float markRow = topRow;
    console.setColor(kMarkColor);
    console.moveCursor(markRow, column);
    console.printLine(kMark);
    sayItems(game, topRow, column, count, spokenItems);
    const auto sayChoice = [&] {
        // The position comes from the rows: a mark on row 10 under topRow 8 gives 3.
        const int underMark = roundToCell(markRow) - roundToCell(topRow) + 1;
        const std::string item = itemText(game, topRow, column, spokenItems, underMark);
        if (!item.empty()) game.speech().say(item);
    };
    for (;;) {
        game.poll();
        std::string key = console.readKey();
        if (key.empty()) {
            game.runtime().idle();
            continue;
        }
        if (key == keys::kDown && state.menuChoice < count) {
            state.menuChoice = state.menuChoice + 1;
            // The old mark is blanked before markRow changes, since its row is known only from
            // there.
            console.moveCursor(markRow, column);
            console.printLine(" ");
            markRow = markRow + 1;
            console.setColor(kMarkColor);
            console.moveCursor(markRow, column);
            console.printLine(kMark);
            sayChoice();
        } else if (key == keys::kUp && markRow > topRow) {
            state.menuChoice = state.menuChoice - 1;
            console.moveCursor(markRow, column);
            console.printLine(" ");
            markRow = markRow - 1;
            console.setColor(kMarkColor);
            console.moveCursor(markRow, column);
            console.printLine(kMark);
            sayChoice();
        } else if (key == keys::kEsc) {
            game.endProgram(EndReason::Menu);
        } else if (key == keys::kEnter) {
            return;
        }
    }
}

}  // namespace grilou
