// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One press of the up arrow against a village letter, run in-process with the
// money and values the test chooses (the keys of play can only reach amounts
// ending in 1). The stage is a small room with the letter right above the
// hero at (2, 4); the screen is kept each time the game reads a key.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/ScreenModel.h"
#include "game/Continuation.h"
#include "game/GameState.h"
#include "support/FakeHost.h"
#include "support/GameFixture.h"

namespace grilou::test {

// The keys of one talk box: three Enter presses.
std::vector<std::string> talkKeys(int boxes);
// Moves the ► down to the item at that 1-based position and takes it.
std::vector<std::string> chooseKeys(int position);
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);

// Cells of a row (1-based) from `col` on, as UTF-8, and their colours as hex digits.
std::string rowText(const ScreenModel& screen, int row, int col = 1, int count = 80);
std::string rowColors(const ScreenModel& screen, int row, int col = 1, int count = 80);
// n × "─" as UTF-8.
std::string rule(int n);

struct Visit {
    GameState state;     // the values after the visit
    ScreenModel screen;  // the screen after the closing move
    int cursorRow = 0, cursorCol = 0;
    std::vector<ScreenModel> atKey;  // the screen as each key was read
    std::optional<EndReason> end;    // set when the visit ended the program
    double seconds = 0;              // time the visit took
    std::size_t keysLeft = 0;        // keys given and never read

    // True when some key was read while the text stood at (row, col) in that colour.
    bool shown(const std::string& utf8, int row, int col, int color) const;
};

// `letter` is put above the hero; `prepare` sets the values before the press.
Visit visitUp(const std::string& letter, const std::function<void(GameState&)>& prepare,
              const std::vector<std::string>& keys);

}  // namespace grilou::test
