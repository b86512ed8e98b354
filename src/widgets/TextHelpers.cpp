// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TextHelpers.h"

#include <string>

#include "console/Console.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "host/Keys.h"

namespace grilou {

// Gives the screens their waits and their printing, all through the console, clock and
// translations of the game context. The waits poll the game on each pass, and waitKeys and
// waitForEnter are built on waitAnyKey. The printers place the cursor first, and a colour they set
// stays in force after they return.
void waitSeconds(GameContext& game, float seconds) {
    Clock& clock = game.runtime().clock();
    const float start = clock.clockSeconds();
    for (;;) {
        float now = clock.clockSeconds();
        float elapsed = now - start;
        // The clock starts again at midnight, so a reading below the start gets one day added:
        // from 86399 to 1 is 2 seconds.
        if (now < start) elapsed += 86400;
        // Tested before polling, so a wait of zero or less returns at once.
        if (!(elapsed < seconds)) return;
        game.poll();
        game.runtime().idleTick();
    }
}

void printAt(GameContext& game, std::string_view text, float color, float row, float column) {
    Console& console = game.console();
    console.moveCursor(row, column);
    console.setColor(color);
    console.printLine(game.sameWidth(text));
}

void printPaddedAt(GameContext& game, std::string_view text, int width, float color, float row, float column) {
    std::string padded(game.translated(text));
    // Only pads: a translation wider than `width` is printed whole and runs past it.
    if (padded.size() < static_cast<std::size_t>(width)) padded.resize(static_cast<std::size_t>(width), ' ');
    Console& console = game.console();
    console.moveCursor(row, column);
    console.setColor(color);
    console.printLine(padded);
}

void printLineAt(GameContext& game, std::string_view text, float row, float column) {
    game.console().moveCursor(row, column);
    game.console().printLine(game.sameWidth(text));
}

void blankAt(GameContext& game, float row, float column, int width) {
    game.console().moveCursor(row, column);
    // The width must not be negative, as the cast would turn it into a huge count.
    game.console().printLine(std::string(static_cast<std::size_t>(width), ' '));
}

std::string waitAnyKey(GameContext& game) {
    for (;;) {
        game.poll();
        std::string key = game.console().readKey();
        if (!key.empty()) return key;
        game.runtime().idle();
    }
}

void waitKeys(GameContext& game, float count) {
    // A count of 2.5 waits for two keys, and one below 1 for none.
    for (int press = 1; static_cast<float>(press) <= count; ++press) waitAnyKey(game);
}

void waitForEnter(GameContext& game) {
    while (waitAnyKey(game) != keys::kEnter) {}
}

void printRepeated(GameContext& game, float count, std::string_view text) {
    for (int i = 1; static_cast<float>(i) <= count; ++i) game.console().printText(text);
}

namespace {

void printCentered(GameContext& game, int width, std::string_view french) {
    Console& console = game.console();
    const std::string_view text = game.translated(french);
    // Measured on the translation, so the centring follows the text that is shown.
    int length = static_cast<int>(text.size());
    // A text that fills the width or exceeds it is printed from wherever the cursor stands.
    if (length < width) {
        // A text one shorter than the width would start in column 0; it starts in column 1.
        int column = (width - length) / 2;
        // On 40 columns a text of 10 starts in column 15.
        console.moveCursor(static_cast<float>(console.cursorRow()), static_cast<float>(column < 1 ? 1 : column));
    }
    console.printLine(text);
}

}  // namespace

void printCentered40(GameContext& game, std::string_view text) { printCentered(game, 40, text); }
void printCentered80(GameContext& game, std::string_view text) { printCentered(game, 80, text); }

}  // namespace grilou
