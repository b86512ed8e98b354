// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the game, for the real-terminal tests of the host: a walled
// field with the hero at row 2, column 4, moved by the arrows. Esc ends it,
// "x" throws an exception nobody catches, "g" toggles the picture screen.

#include <cstdio>
#include <stdexcept>

#include "platform/terminal/TerminalHost.h"

// "x" lets an exception escape on purpose: the tests check that the terminal
// is given back all the same.
int main() {  // NOLINT(bugprone-exception-escape)
    using namespace grilou;
    std::string error;
    auto host = TerminalHost::open(error, Messages::french());
    if (!host) {
        std::fprintf(stderr, "terminal_demo: %s\n", error.c_str());
        return 2;
    }
    ScreenModel screen;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c)
            if (r == 1 || r == 24 || c == 1 || c == 80) screen.textCell(r, c) = Cell{219, 10};
    screen.textCell(2, 4) = Cell{2, 15};
    screen.cursorRow = 2;
    screen.cursorCol = 4;
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < 320; ++x) screen.pixel(x, y) = 4;
    host->attachScreen(screen);

    for (;;) {
        auto key = host->takeKey();
        if (!key) {
            host->idleUntil(host->elapsedSeconds() + 3.0);
            continue;
        }
        if (*key == "\x1b") return 0;
        if (*key == "x") throw std::runtime_error("demo: uncaught on purpose");
        if (*key == "g") {
            screen.mode = screen.mode == DisplayMode::Text ? DisplayMode::Picture : DisplayMode::Text;
            continue;
        }
        if (key->size() == 2 && (*key)[0] == '\0') {
            int r = screen.cursorRow, c = screen.cursorCol;
            switch ((*key)[1]) {
            case 'H': --r; break;
            case 'P': ++r; break;
            case 'K': --c; break;
            case 'M': ++c; break;
            }
            if (screen.textCell(r, c).code == ' ') {
                screen.textCell(screen.cursorRow, screen.cursorCol) = Cell{' ', 10};
                screen.textCell(r, c) = Cell{2, 15};
                screen.cursorRow = r;
                screen.cursorCol = c;
            }
        }
    }
}
