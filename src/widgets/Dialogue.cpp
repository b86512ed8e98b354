// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Dialogue.h"

#include <string>

#include "console/Console.h"
#include "game/GameContext.h"
#include "host/Speech.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {
const std::string kRule(40, '\xC4');  // 40 × ─
const std::string kBlankRow(40, ' ');

bool isShown(std::string_view line) { return !line.empty() && line.size() < 40; }

// Types the text in as many steps as the French text has characters, each
// step followed by the delay, so that a talk takes the same time in every
// language: a shorter translation has steps that type nothing, a longer one
// steps that type two characters or more.
void typePaced(GameContext& game, std::string_view text, std::size_t steps, float row, float color, float delay) {
    Console& console = game.console();
    console.setColor(color);
    std::size_t typed = 0;
    for (std::size_t step = 1; step <= steps; ++step) {
        const std::size_t due = step == steps ? text.size() : step * text.size() / steps;
        for (; typed < due; ++typed) {
            console.moveCursor(row, static_cast<float>(typed + 1));
            console.printLine(text.substr(typed, 1));
        }
        waitSeconds(game, delay);
    }
}

}  // namespace

void showDialogue(GameContext& game, std::string_view frenchSpeaker, std::string_view line1, std::string_view line2,
                  std::string_view line3) {
    Console& console = game.console();
    console.setColor(15);
    console.moveCursor(17, 1);
    console.printLine(kRule);
    console.moveCursor(22, 1);
    console.printLine(kRule);
    console.moveCursor(18, 1);
    console.setColor(15);
    const std::string speaker = std::string(game.translated(frenchSpeaker));
    console.printLine(speaker + ":");
    const std::string_view frenchLines[] = {line1, line2, line3};
    // Each line is spoken once it is typed out, the speaker with the first.
    std::string speakerSaid = speaker + ": ";
    for (int k = 1; k <= 3; ++k) {
        const std::string_view french = frenchLines[k - 1];
        const std::string_view line = game.translated(french);
        auto row = static_cast<float>(18 + k);
        // Whether a line is typed, and how long it takes, is the French line's.
        if (isShown(french)) {
            typePaced(game, line, french.size(), row, 10, 0.1f);
            game.speech().say(speakerSaid + std::string(line));
            speakerSaid.clear();
        }
        waitForEnter(game);
        console.moveCursor(row, 1);
        console.setColor(2);
        if (isShown(line)) {
            if (k == 2) {
                console.printText(line);
                console.printLine(" ");
            } else {
                console.printLine(line);
            }
        }
    }
    for (int row = 17; row <= 22; ++row) {
        console.moveCursor(static_cast<float>(row), 1);
        console.printLine(kBlankRow);
    }
    console.setColor(15);
}

}  // namespace grilou
