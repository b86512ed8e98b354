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
}  // namespace

void typeLine(GameContext& game, std::string_view text, float row, float color, float delay) {
    Console& console = game.console();
    console.setColor(color);
    for (std::size_t i = 1; i <= text.size(); ++i) {
        console.moveCursor(row, static_cast<float>(i));
        console.printLine(text.substr(i - 1, 1));
        waitSeconds(game, delay);
    }
}

void showDialogue(GameContext& game, std::string_view speaker, std::string_view line1, std::string_view line2,
                  std::string_view line3) {
    Console& console = game.console();
    console.setColor(15);
    console.moveCursor(17, 1);
    console.printLine(kRule);
    console.moveCursor(22, 1);
    console.printLine(kRule);
    console.moveCursor(18, 1);
    console.setColor(15);
    console.printLine(std::string(speaker) + ":");
    const std::string_view lines[] = {line1, line2, line3};
    // Each line is spoken once it is typed out, the speaker with the first.
    std::string speakerSaid = std::string(speaker) + ": ";
    for (int k = 1; k <= 3; ++k) {
        std::string_view line = lines[k - 1];
        auto row = static_cast<float>(18 + k);
        if (isShown(line)) {
            typeLine(game, line, row, 10, 0.1f);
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
