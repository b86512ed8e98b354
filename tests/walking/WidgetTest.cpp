// SPDX-License-Identifier: GPL-3.0-or-later
// The screen widgets on their own: the context the parts share on a fake
// host, with the widget called directly and the keys queued beforehand.

#include <gtest/gtest.h>

#include <cmath>

#include "host/Keys.h"
#include "music/RecordingMidiDriver.h"
#include "support/FakeHost.h"
#include "support/PartsSession.h"
#include "widgets/Dialogue.h"
#include "widgets/MenuCursor.h"
#include "widgets/TextHelpers.h"

namespace grilou::test {
namespace {

// One step of the clock in seconds, about 0.055. Waits end on a step, so the tests below count in
// ticks or allow a margin of them.
constexpr double kTick = 65536.0 / 1193182.0;

// The parts run on a fake host that starts at noon unless a test says otherwise, far enough from
// midnight that the clock does not go back to 0 during a short wait.
struct Widgets : ::testing::Test {
    explicit Widgets(double startTimeOfDay = 12 * 3600.0) : host(startTimeOfDay), session(host, driver) {
        console().clearScreen();
    }

    GameContext& game() { return session.game; }
    Console& console() { return session.console; }
    const grilou::Cell& cell(int row, int col) { return console().screen().textCell(row, col); }
    // Both ends are included, and the text holds raw screen codes, not UTF-8.
    std::string rowText(int row, int from = 1, int to = 80) {
        std::string text;
        for (int col = from; col <= to; ++col) text += static_cast<char>(cell(row, col).code);
        return text;
    }
    // Adds behind the keys already queued. Inside the fixture a plain keys is this method, yet
    // keys::kEnter still finds the namespace, because a name before :: is never looked up as a
    // function.
    void keys(std::initializer_list<std::string> list) { host.keys.insert(host.keys.end(), list); }

    // The session is built from the host and the driver, so both must be declared before it:
    // members are built in this order and destroyed in reverse.
    FakeHost host;
    RecordingMidiDriver driver;
    PartsSession session;
};

// ---- menu cursor ----

struct MenuCase {
    const char* name;
    int count;
    std::vector<std::string> keys;  // an Enter follows
    int choice;
};

void PrintTo(const MenuCase& menu, std::ostream* out) { *out << menu.name; }

class Menu : public Widgets, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(Menu, MarkFollowsTheArrowsWithinTheList) {
    const MenuCase& menu = GetParam();
    host.keys.assign(menu.keys.begin(), menu.keys.end());
    // The second entry is bait: it must still be queued at the end, which shows that the menu
    // stopped reading at the Enter.
    keys({keys::kEnter, "left over"});
    menuCursor(game(), 18, 3, static_cast<float>(menu.count));
    EXPECT_EQ(session.state.menuChoice, menu.choice);
    // The mark stands on the chosen row only; every row it left holds a blank.
    for (int row = 18; row < 18 + menu.count; ++row) {
        // Choices count from 1 and the list starts on row 18, so choice 3 has its mark on row 20
        // and leaves the cursor on row 21.
        if (row == 17 + menu.choice) {
            EXPECT_EQ(cell(row, 3).code, 16) << row;
            EXPECT_EQ(cell(row, 3).color, 12) << row;
        } else {
            EXPECT_EQ(cell(row, 3).code, ' ') << row;
        }
    }
    EXPECT_EQ(console().currentColor(), 12);
    EXPECT_EQ(console().cursorRow(), 18 + menu.choice);
    EXPECT_EQ(console().cursorCol(), 1);
    EXPECT_EQ(host.keys.size(), 1u);  // nothing read past the Enter
}

const std::string kDown = keys::kDown, kUp = keys::kUp;
// Refused presses are not saved up. In the last case, with two items, the choice goes 2, 2, 1, 1,
// 2. The key that starts with a zero byte needs its length given, or the string would end before
// it began.
INSTANTIATE_TEST_SUITE_P(
    Walking, Menu,
    ::testing::Values(MenuCase{"EnterAtOnce", 4, {}, 1},
                      MenuCase{"NoWrapAtTheBottom", 2, {kDown, kDown, kDown, kDown, kDown}, 2},
                      MenuCase{"NoWrapAtTheTop", 3, {kUp, kUp}, 1},
                      MenuCase{"DownAndBackUp", 5, {kDown, kDown, kDown, kUp}, 3},
                      MenuCase{"OneItemDoesNotMove", 1, {kDown, kUp, kDown}, 1},
                      MenuCase{"OtherKeysChangeNothing",
                               3,
                               {kDown, keys::kLeft, keys::kRight, "a", "7", " ", "P", std::string("\0;", 2)},
                               2},
                      MenuCase{"UpFromTheBottomAfterRefusedDowns", 2, {kDown, kDown, kUp, kUp, kDown}, 2}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(Widgets, MenuMoveLeavesABlankBehind) {
    keys({kDown, keys::kEnter});
    menuCursor(game(), 18, 1, 2);
    EXPECT_EQ(cell(18, 1).code, ' ');
    EXPECT_EQ(cell(19, 1).code, 16);
    EXPECT_EQ(cell(19, 1).color, 12);
}

TEST_F(Widgets, MenuEscEndsTheProgramWithoutStoppingTheMusic) {
    session.music.playMidi("midi\\shop.mid");
    // Throws away the requests made by playMidi, so that the check after Esc sees only what the
    // menu itself asks for.
    driver.takeRequests();
    keys({kDown, keys::kEsc, keys::kEnter});
    try {
        menuCursor(game(), 1, 29, 5);
        FAIL() << "menuCursor returned on Esc";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::Menu);
    }
    EXPECT_TRUE(driver.takeRequests().empty());
    // The Down before the Esc is already in the state, so the choice is stored as the mark moves
    // and not just on Enter. The Enter behind the Esc stays queued.
    EXPECT_EQ(session.state.menuChoice, 2);
    EXPECT_EQ(host.keys.size(), 1u);
}

// ---- the periodic event reaches every waiting loop ----

TEST_F(Widgets, WaitingLoopsDeliverThePeriodicEvent) {
    int firings = 0;
    auto arm = [&](const std::function<void()>& then) {
        session.runtime.event().switchOn();
        // The handler outlives this call, so it keeps its own copy of then; a reference would
        // point to a temporary that is gone by the time the event fires.
        session.runtime.event().arm(3, [&firings, then] {
            ++firings;
            then();
        });
    };
    // The handler types the key the loop waits for.
    arm([&] { host.keys.push_back(keys::kEnter); });
    // No key is queued, so the menu can return only because the event fires while it waits and its
    // handler adds the Enter. The same handler then serves waitForEnter.
    menuCursor(game(), 18, 1, 2);
    EXPECT_EQ(firings, 1);
    waitForEnter(game());
    EXPECT_EQ(firings, 2);
    arm([&] { host.keys.emplace_back("k"); });
    waitKeys(game(), 1);
    EXPECT_EQ(firings, 3);
    arm([] {});
    const double before = host.now;
    // With a period of 3 seconds the event fires at 3 and 6 within the 7, which takes the count
    // from 3 to 5.
    waitSeconds(game(), 7);
    EXPECT_EQ(firings, 5);
    EXPECT_NEAR(host.now - before, 7, 2 * kTick);
}

// ---- text helpers ----

TEST_F(Widgets, WaitSecondsSteps) {
    waitSeconds(game(), 0);
    waitSeconds(game(), -2);
    EXPECT_EQ(host.now, 0);
    // 0.1 second is about 1.8 ticks, so the wait lasts two, about 0.11 second.
    waitSeconds(game(), 0.1f);
    EXPECT_NEAR(host.now, 2 * kTick, 1e-5);  // the clock moves on in ticks
    // A key waiting does not cut a wait short, and stays in the buffer.
    keys({"x"});
    const double before = host.now;
    waitSeconds(game(), 1);
    EXPECT_GE(host.now - before, 1.0);
    EXPECT_EQ(host.keys.size(), 1u);
}

// TEST_F builds its fixture without arguments, so the late start time needs a fixture of its own.
struct BeforeMidnight : Widgets {
    BeforeMidnight() : Widgets(86400 - 0.5) {}
};

TEST_F(BeforeMidnight, WaitSecondsAcrossMidnight) {
    host.limit = 5;  // a wait that never ends fails here instead of hanging
    waitSeconds(game(), 1);
    // The host's time counts on from the start of the test, while the clock starts again at
    // midnight, half a second into the wait.
    EXPECT_GE(host.now, 1.0);
    EXPECT_LT(host.now, 1.0 + 2 * kTick);
    EXPECT_LT(session.runtime.clock().clockSeconds(), 1.0f);  // the clock went back to 0
}

TEST_F(Widgets, WaitKeysCountsPresses) {
    keys({keys::kUp, "a"});
    waitKeys(game(), 0);
    EXPECT_EQ(host.keys.size(), 2u);
    waitKeys(game(), 1);  // an arrow is one press
    EXPECT_EQ(host.keys.size(), 1u);
    EXPECT_EQ(host.keys.front(), "a");
    EXPECT_EQ(host.now, 0);
}

TEST_F(Widgets, PrintAtLeavesColourAndCursorBehind) {
    // The arguments after the text are colour, row and column. The 17 characters fill columns 30
    // to 46.
    printAt(game(), "PAS ASSEZ DE SOUS", 12, 7, 30);
    EXPECT_EQ(rowText(7, 30, 46), "PAS ASSEZ DE SOUS");
    EXPECT_EQ(cell(7, 30).color, 12);
    EXPECT_EQ(cell(7, 29).code, ' ');
    EXPECT_EQ(cell(7, 47).code, ' ');
    EXPECT_EQ(console().cursorRow(), 8);
    EXPECT_EQ(console().cursorCol(), 1);
    EXPECT_EQ(console().currentColor(), 12);
}

TEST_F(Widgets, PrintRepeatedStaysOnTheRow) {
    console().moveCursor(4, 10);
    printRepeated(game(), 3, "\xC4");
    printRepeated(game(), 0, "x");
    printRepeated(game(), -1, "x");
    EXPECT_EQ(rowText(4, 10, 13), "\xC4\xC4\xC4 ");
    EXPECT_EQ(console().cursorRow(), 4);
    EXPECT_EQ(console().cursorCol(), 13);
}

struct CentreCase {
    int width, length, startCol;  // startCol 0: from the cursor's own column
};

void PrintTo(const CentreCase& centre, std::ostream* out) {
    *out << "width " << centre.width << ", length " << centre.length;
}

class Centred : public Widgets, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(Centred, StartsLeftOfTheTrueCentre) {
    const CentreCase& centre = GetParam();
    const std::string text(static_cast<std::size_t>(centre.length), 'G');
    console().moveCursor(12, 7);
    if (centre.width == 40) printCentered40(game(), text);
    else printCentered80(game(), text);
    // A text of 20 in a width of 40 would be exactly centred from column 11, but starts at 10.
    // From 40 characters on there is no centring, and the text starts at the cursor, here column
    // 7.
    const int start = centre.startCol ? centre.startCol : 7;
    int row = 12, col = start;
    for (int i = 0; i < centre.length; ++i, ++col) {
        if (col > 80) ++row, col = 1;
        EXPECT_EQ(cell(row, col).code, 'G') << i;
    }
    EXPECT_EQ(cell(12, start - 1).code, ' ');
    EXPECT_EQ(console().cursorRow(), row + 1);
    EXPECT_EQ(console().cursorCol(), 1);
}

INSTANTIATE_TEST_SUITE_P(Walking, Centred,
                         ::testing::Values(CentreCase{40, 19, 10}, CentreCase{40, 20, 10}, CentreCase{40, 38, 1},
                                           CentreCase{40, 39, 1}, CentreCase{40, 40, 0}, CentreCase{40, 45, 0},
                                           CentreCase{80, 20, 30}, CentreCase{80, 79, 1}),
                         [](const auto& centre) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // form Width40Length19.
                             return "Width" + std::to_string(centre.param.width) + "Length" +
                                    std::to_string(centre.param.length);
                         });

TEST_F(Widgets, CentredDefeatLine) {
    console().moveCursor(12, 33);
    printCentered40(game(), "GRILOU EST MORT....");
    EXPECT_EQ(rowText(12, 10, 28), "GRILOU EST MORT....");
    EXPECT_EQ(cell(12, 9).code, ' ');
}

// ---- dialogue box ----

TEST_F(Widgets, DialogueLinesOfFortyOrMoreAreNotShownButConfirmed) {
    // The filling tells a cell that was blanked from one that was never touched.
    for (int row = 17; row <= 22; ++row)
        for (int col = 1; col <= 80; ++col) console().screen().textCell(row, col) = grilou::Cell{'#', 4};
    const std::string thirtyNine(39, 'A'), forty(40, 'B');
    keys({keys::kEnter, keys::kEnter});
    // Two Enters for three lines: the third wait asks for one more.
    EXPECT_THROW(showDialogue(game(), "OH!", thirtyNine, forty, ""), OutOfKeys);
    // Only the 39 characters were typed: 39 pauses of two ticks.
    EXPECT_NEAR(host.now, 39 * 2 * kTick, 1e-5);
    EXPECT_EQ(rowText(18, 1, 5), "OH!:#");
    EXPECT_EQ(rowText(19, 1, 40), thirtyNine + "#");
    // Dark green is the colour of a confirmed line; the first Enter was spent here.
    EXPECT_EQ(cell(19, 1).color, 2);
    EXPECT_EQ(rowText(20, 1, 40), std::string(40, '#'));
    EXPECT_EQ(rowText(21, 1, 40), std::string(40, '#'));
}

TEST_F(Widgets, DialogueBlanksTheBoxOnly) {
    for (int row = 16; row <= 23; ++row)
        for (int col = 1; col <= 80; ++col) console().screen().textCell(row, col) = grilou::Cell{'#', 4};
    // Each of the three lines takes an Enter of its own, even the two empty ones. The other keys
    // in between are dropped.
    keys({keys::kEnter, "x", keys::kEnter, keys::kUp, keys::kEnter, "after"});
    showDialogue(game(), "MARCHAND", "", "DORE!", "");
    // Only the five characters of the second line take time, two ticks each; the speaker's name
    // and the empty lines take none.
    EXPECT_NEAR(host.now, 5 * 2 * kTick, 1e-5);
    for (int row = 17; row <= 22; ++row) {
        EXPECT_EQ(rowText(row, 1, 40), std::string(40, ' ')) << row;
        EXPECT_EQ(cell(row, 1).color, 2) << row;
        EXPECT_EQ(rowText(row, 41, 80), std::string(40, '#')) << row;
    }
    EXPECT_EQ(rowText(16, 1, 80), std::string(80, '#'));
    EXPECT_EQ(rowText(23, 1, 80), std::string(80, '#'));
    EXPECT_EQ(console().cursorRow(), 23);
    EXPECT_EQ(console().cursorCol(), 1);
    EXPECT_EQ(console().currentColor(), 15);
    EXPECT_EQ(host.keys, std::deque<std::string>{"after"});
}

}  // namespace
}  // namespace grilou::test
