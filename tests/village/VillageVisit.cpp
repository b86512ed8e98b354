// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/VillageVisit.h"

#include "console/Console.h"
#include "console/Cp437.h"
#include "host/Keys.h"
#include "music/SilentMidiDriver.h"
#include "platform/Session.h"
#include "platform/files/PosixFiles.h"
#include "play/HeroStep.h"
#include "stages/StageLoader.h"

namespace grilou::test {

namespace {

// A FakeHost that keeps the screen as it stands whenever a key is read.
class WatchingHost : public FakeHost {
public:
    // The copy is taken before the key is handed over, so it shows what the player was answering.
    // Reads that find no key record nothing.
    std::optional<std::string> takeKey() override {
        auto key = FakeHost::takeKey();
        if (key && screen) seen.push_back(*screen);
        return key;
    }
    // Not owned, and null until the session whose console it points into exists; until then no
    // screen is kept.
    const ScreenModel* screen = nullptr;
    std::vector<ScreenModel> seen;
};

}  // namespace

std::vector<std::string> talkKeys(int boxes) {
    return std::vector<std::string>(static_cast<std::size_t>(3 * boxes), keys::kEnter);
}

// Position 1 is Enter alone, position 5 four downs and Enter. The position must be at least 1, as
// the count of downs is cast to an unsigned size.
std::vector<std::string> chooseKeys(int position) {
    std::vector<std::string> pressed(static_cast<std::size_t>(position - 1), keys::kDown);
    pressed.push_back(keys::kEnter);
    return pressed;
}

// Both operands are std types, so argument-dependent lookup does not find this operator: callers
// must be in this namespace or import it.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string rowText(const ScreenModel& screen, int row, int col, int count) {
    std::string text;
    for (int c = col; c < col + count && c <= kTextCols; ++c) text += cp437ToUtf8(screen.textCell(row, c).code);
    return text;
}

std::string rowColors(const ScreenModel& screen, int row, int col, int count) {
    std::string colors;
    for (int c = col; c < col + count && c <= kTextCols; ++c)
        colors += "0123456789abcdef"[screen.textCell(row, c).color];
    return colors;
}

std::string rule(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "─";
    return text;
}

// CP437 has one byte per cell, so byte i of the converted text belongs at column col + i. The
// whole text must match within one kept screen; text that came and went between two key reads is
// not found.
bool Visit::shown(const std::string& utf8, int row, int col, int color) const {
    const std::string codes = utf8ToCp437(utf8);
    for (const auto& seen : atKey) {
        bool all = true;
        for (std::size_t i = 0; i < codes.size() && all; ++i) {
            const Cell& cell = seen.textCell(row, col + static_cast<int>(i));
            // Where char is signed, a byte above 127 such as "─" would be negative and never equal
            // the cell's code without the cast.
            all = cell.code == static_cast<std::uint8_t>(codes[i]) && cell.color == color;
        }
        if (all) return true;
    }
    return false;
}

Visit visitUp(const std::string& letter, const std::function<void(GameState&)>& prepare,
              const std::vector<std::string>& keys) {
    GameFixture data;
    data.stage(1, walledRoom(6, 10, {{1, 4, letter}}));
    WatchingHost host;
    SilentMidiDriver driver;
    PosixFiles files;
    Session session(
        {.host = host, .shownOn = nullptr, .driver = driver, .files = files, .paths = {data.dir().string()}});
    // The console lives inside the session, so the host can only be pointed at its screen now.
    host.screen = &session.console.screen();
    Game& game = session.game;
    Console& console = session.console;

    session.state.stage = 1;
    session.state.attack = 1;
    session.state.defense = 5;
    session.state.money = 1;
    // Runs after the defaults, so the test's own values win.
    prepare(session.state);
    loadStage(game, 1);
    console.moveCursor(2, 4);
    console.printLine("\x02");
    // Printing the hero moved the cursor; it goes back because the cursor marks the cell he stands
    // on.
    console.moveCursor(2, 4);

    host.keys.assign(keys.begin(), keys.end());
    Visit visit;
    // A visit may end the program by throwing, as Esc at a menu does; catching it here lets the
    // results below be collected either way.
    try {
        heroStep(game, Direction::Up);
    } catch (const ProgramEnd& end) {
        visit.end = end.reason;
    }
    visit.state = session.state;
    visit.screen = console.screen();
    visit.cursorRow = console.cursorRow();
    visit.cursorCol = console.cursorCol();
    visit.atKey = host.seen;
    visit.seconds = host.now;
    visit.keysLeft = host.keys.size();
    return visit;
}

}  // namespace grilou::test
