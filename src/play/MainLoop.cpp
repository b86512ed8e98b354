// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/Console.h"
#include "console/Runtime.h"
#include "host/Keys.h"
#include "music/MusicPlayer.h"
#include "pause/PauseMenu.h"
#include "play/Game.h"
#include "play/HeroStep.h"
#include "stages/StageLoader.h"

namespace grilou {

// Reads one key a turn and hands it to the part of the game it belongs to. The poll comes first,
// so it also happens on turns without a key, which then idle. A step that changes the stage leaves
// by an exception and does not come back to this loop.
void Game::mainLoop() {
    for (;;) {
        poll();
        console_.setColor(15);
        state_.lastKey = console_.readKey();
        const std::string key = state_.lastKey;
        if (key.empty()) {
            runtime_.idle();
            continue;
        }
        if (key == "m") state_.money = state_.money + 200;
        else if (key == keys::kRight) heroStep(*this, Direction::Right);
        else if (key == keys::kLeft) heroStep(*this, Direction::Left);
        else if (key == "p") stagePrompt();
        else if (key == keys::kUp) heroStep(*this, Direction::Up);
        else if (key == keys::kDown) heroStep(*this, Direction::Down);
        else if (key == keys::kEnter) pauseMenu(*this);
        // Tests the shared state, not the copy, so a handler that leaves Esc in lastKey ends the
        // game too.
        if (state_.lastKey == keys::kEsc) {
            music_.stopMidi();
            endProgram(EndReason::Esc);
        }
    }
}

void Game::stagePrompt() {
    float number = console_.inputNumber(translated("stage"));
    // A number without a stage file, such as 20, only clears the screen.
    loadStage(*this, number);
}

}  // namespace grilou
