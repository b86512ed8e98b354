// SPDX-License-Identifier: GPL-3.0-or-later
// Single hero steps: what the target cell's character does in each direction,
// the turn-back that blanks the cell behind the hero, and the row-6 exits.

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "walking/Walk.h"

namespace grilou::test {
namespace {

struct Cell {
    int row, col;
    std::string glyph;  // UTF-8; " " for a blank
};

struct StepCase {
    const char* name;
    std::vector<Placed> placed;  // on stage 1, a 14 x 40 walled room
    int row, col;                // where the hero is walked to first
    Route route;
    const char* key;
    const char* after;  // further keys (Enter presses for a talk), or ""
    std::vector<Cell> expect;
    int cursorRow, cursorCol;
    int heroRow, heroCol;
    int stage = 1;
};

void PrintTo(const StepCase& step, std::ostream* out) { *out << step.name; }

// The code in a "cell R C CODE COLOR" answer.
int codeOf(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int row = 0, col = 0, code = -1;
    in >> word >> row >> col >> code;
    return code;
}

// The n-th answer to a "colors" command.
std::string colorBlock(const ScriptResult& run, int n) {
    std::size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        from = run.out.find("\ncolors\n", from);
        if (from == std::string::npos) return "";
        from += 8;
    }
    return run.out.substr(from, run.out.find("end colors", from) - from);
}

// One case a row: the table reads as the rules do, so the formatter leaves it.
// clang-format off
const std::vector<StepCase> kSteps = {
    {"FreeCell", {}, 5, 10, Route::RowFirst, "right", "",
     {{5, 10, " "}, {5, 11, "☻"}}, 5, 11, 5, 10},
    {"SolidBlockRight", {{5, 11, "█"}, {5, 9, "█"}}, 5, 10, Route::RowFirst, "right", "",
     {{5, 9, "█"}, {5, 10, "☻"}, {5, 11, "█"}}, 5, 10, 5, 10},
    {"SolidHalfBlockLeft", {{5, 9, "▄"}, {5, 11, "█"}}, 5, 10, Route::RowFirst, "left", "",
     {{5, 9, "▄"}, {5, 10, "☻"}, {5, 11, "█"}}, 5, 10, 5, 10},
    {"SolidClubUp", {{4, 10, "♣"}, {6, 10, "█"}}, 5, 10, Route::ColumnFirst, "up", "",
     {{4, 10, "♣"}, {5, 10, "☻"}, {6, 10, "█"}}, 5, 10, 5, 10},
    {"SolidSpadeDown", {{6, 10, "♠"}}, 5, 10, Route::RowFirst, "down", "",
     {{6, 10, "♠"}, {5, 10, "☻"}}, 5, 10, 5, 10},
    // A stop blanks the cell behind the hero, even a wall.
    {"XRightBlanksTheWallBehind", {{5, 11, "X"}, {5, 9, "█"}}, 5, 10, Route::RowFirst, "right", "",
     {{5, 9, " "}, {5, 10, "☻"}, {5, 11, "X"}}, 5, 10, 5, 9},
    {"CRightStops", {{5, 11, "C"}, {5, 9, "♣"}}, 5, 10, Route::RowFirst, "right", "",
     {{5, 9, " "}, {5, 10, "☻"}, {5, 11, "C"}}, 5, 10, 5, 9},
    {"MRightStops", {{5, 11, "M"}}, 5, 10, Route::RowFirst, "right", "",
     {{5, 10, "☻"}, {5, 11, "M"}}, 5, 10, 5, 9},
    {"FRightOnlyStops", {{5, 11, "F"}, {5, 9, "♠"}}, 5, 10, Route::RowFirst, "right", "",
     {{5, 9, " "}, {5, 10, "☻"}, {5, 11, "F"}, {18, 1, " "}}, 5, 10, 5, 9},
    {"XLeftStops", {{5, 9, "X"}, {5, 11, "█"}}, 5, 10, Route::RowFirst, "left", "",
     {{5, 9, "X"}, {5, 10, "☻"}, {5, 11, " "}}, 5, 10, 5, 11},
    {"CLeftStops", {{5, 9, "C"}}, 5, 10, Route::RowFirst, "left", "",
     {{5, 9, "C"}, {5, 10, "☻"}}, 5, 10, 5, 11},
    {"MLeftStops", {{5, 9, "M"}}, 5, 10, Route::RowFirst, "left", "",
     {{5, 9, "M"}, {5, 10, "☻"}}, 5, 10, 5, 11},
    {"FLeftTalks", {{5, 9, "F"}, {5, 11, "█"}}, 5, 10, Route::RowFirst, "left", "enter enter enter",
     {{5, 9, "F"}, {5, 10, "☻"}, {5, 11, " "}, {17, 1, " "}, {18, 1, " "}}, 5, 10, 5, 11},
    {"XDownStops", {{6, 10, "X"}}, 5, 10, Route::RowFirst, "down", "",
     {{4, 10, " "}, {5, 10, "☻"}, {6, 10, "X"}}, 5, 10, 4, 10},
    {"FDownStops", {{6, 10, "F"}, {4, 10, "█"}}, 5, 10, Route::ColumnFirst, "down", "",
     {{4, 10, " "}, {5, 10, "☻"}, {6, 10, "F"}}, 5, 10, 4, 10},
    // What a direction does not test for is walked onto and erased.
    {"FUpWalksOnto", {{4, 10, "F"}}, 5, 10, Route::ColumnFirst, "up", "",
     {{4, 10, "☻"}, {5, 10, " "}}, 4, 10, 5, 10},
    {"CDownWalksOnto", {{6, 10, "C"}}, 5, 10, Route::RowFirst, "down", "",
     {{6, 10, "☻"}, {5, 10, " "}}, 6, 10, 5, 10},
    {"MDownWalksOnto", {{6, 10, "M"}}, 5, 10, Route::RowFirst, "down", "",
     {{6, 10, "☻"}, {5, 10, " "}}, 6, 10, 5, 10},
    {"DragonFromTheRightSideWalksOnto", {{5, 9, "☼"}}, 5, 10, Route::RowFirst, "left", "",
     {{5, 9, "☻"}, {5, 10, " "}}, 5, 9, 5, 10},
    {"DragonFromBelowWalksOnto", {{4, 10, "☼"}}, 5, 10, Route::ColumnFirst, "up", "",
     {{4, 10, "☻"}, {5, 10, " "}}, 4, 10, 5, 10},
    {"DragonFromAboveWalksOnto", {{6, 10, "☼"}}, 5, 10, Route::RowFirst, "down", "",
     {{6, 10, "☻"}, {5, 10, " "}}, 6, 10, 5, 10},
    // Letters are case-sensitive: "t", "r", "p" and "x" trigger nothing.
    {"LowerCaseLettersAreFloor", {{4, 10, "t"}}, 5, 10, Route::ColumnFirst, "up", "",
     {{4, 10, "☻"}, {5, 10, " "}}, 4, 10, 5, 10},
    {"LowerCaseXIsFloor", {{5, 11, "x"}}, 5, 10, Route::RowFirst, "right", "",
     {{5, 11, "☻"}, {5, 10, " "}}, 5, 11, 5, 10},
    {"DoorLettersAreFloorSideways", {{5, 11, "b"}}, 5, 10, Route::RowFirst, "right", "",
     {{5, 11, "☻"}, {5, 10, " "}}, 5, 11, 5, 10},
    {"ShopLettersAreFloorDownwards", {{6, 10, "T"}}, 5, 10, Route::RowFirst, "down", "",
     {{6, 10, "☻"}, {5, 10, " "}}, 6, 10, 5, 10},
    // The right exit of row 6 fires whatever stands right of the hero,
    // except the characters tested before it.
    {"RightExitAgainstAWall", {{6, 24, "█"}}, 6, 23, Route::RowFirst, "right", "",
     {{6, 3, "☻"}, {6, 23, " "}}, 6, 3, 6, 3, 2},
    {"RightExitAgainstF", {{6, 24, "F"}}, 6, 23, Route::RowFirst, "right", "",
     {{6, 3, "☻"}}, 6, 3, 6, 3, 2},
    {"RightExitNotAgainstX", {{6, 24, "X"}}, 6, 23, Route::RowFirst, "right", "",
     {{6, 23, "☻"}, {6, 22, " "}, {6, 24, "X"}}, 6, 23, 6, 22},
    {"RightExitNotAgainstM", {{6, 24, "M"}}, 6, 23, Route::RowFirst, "right", "",
     {{6, 23, "☻"}, {6, 24, "M"}}, 6, 23, 6, 22},
    // The turn-back from (6, 24) puts the stored position on the exit cell.
    {"RightExitAfterATurnBack", {{6, 25, "X"}}, 6, 24, Route::RowFirst, "right", "",
     {{6, 3, "☻"}}, 6, 3, 6, 3, 2},
    // Off row 6, column 23 is no exit.
    {"NoExitOnAnotherRow", {}, 5, 23, Route::RowFirst, "right", "",
     {{5, 24, "☻"}}, 5, 24, 5, 23},
};
// clang-format on

class HeroStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(HeroStep, OneStep) {
    const StepCase& step = GetParam();
    GameFixture data;
    data.stage(1, walledRoom(14, 40, step.placed));
    data.stage(2, walledRoom(14, 40));
    std::string script = walkFromStart(step.row, step.col, step.route);
    script += "screen\nkey " + std::string(step.key) + "\nwait 0.2\n";
    if (*step.after) script += "key " + std::string(step.after) + "\nwait 30\n";
    script += "screen\ncursor\nstate\n";
    for (const auto& cell : step.expect) script += cellQuery(cell.row, cell.col);
    auto run = data.run(script);

    auto cells = run.lines("cell ");
    ASSERT_EQ(cells.size(), step.expect.size()) << run.out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& want = step.expect[i];
        EXPECT_EQ(codeOf(cells[i]), static_cast<unsigned char>(utf8ToCp437(want.glyph)[0]))
            << "cell (" << want.row << ", " << want.col << ") should be " << want.glyph << "\n"
            << run.out;
    }
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor " + std::to_string(step.cursorRow) + " " +
                                                             std::to_string(step.cursorCol)});
    EXPECT_EQ(run.field("heroRow"), std::to_string(step.heroRow));
    EXPECT_EQ(run.field("heroCol"), std::to_string(step.heroCol));
    EXPECT_EQ(run.field("stage"), std::to_string(step.stage));
    EXPECT_EQ(run.endLine(), "end script");
}

INSTANTIATE_TEST_SUITE_P(Walking, HeroStep, ::testing::ValuesIn(kSteps),
                         [](const auto& named) { return std::string(named.param.name); });

// A step against a solid glyph writes nothing at all; with speech, it is
// heard as one word.
TEST(HeroStepScreen, SolidGlyphsChangeNothing) {
    GameFixture data;
    data.recordSpeech();
    data.stage(1, walledRoom(14, 40, {{3, 4, "♣"}, {2, 5, "♠"}, {2, 3, "▄"}}));
    auto run = data.run("screen\ncolors\nspeech\nkey up down left right\nwait 0.2\nscreen\ncolors\ncursor\nspeech\n");
    EXPECT_EQ(run.screen(0), run.screen(1));
    EXPECT_EQ(colorBlock(run, 0), colorBlock(run, 1));
    EXPECT_NE(colorBlock(run, 1), "");
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
    EXPECT_EQ(run.lines("speech "), (std::vector<std::string>{"speech la maison", "speech mur", "speech arbre",
                                                              "speech mur", "speech arbre"}));
}

// F1 and F2 in the script mode: with speech, where am I and the same again,
// spoken as the line is read; with or without it, the game never sees them.
TEST(HeroStepScreen, SpeechKeysAreSpokenAndNeverReachTheGame) {
    GameFixture data;
    data.stage(1, walledRoom(6, 10, {{4, 6, "°"}}));
    const std::string script = "speech\nkey f1 f2\nspeech\nwait 0.2\ncursor\nstate\n";
    const ScriptResult silent = data.run(script);
    data.recordSpeech();
    const ScriptResult heard = data.run(script);
    const std::string whereAmI =
        "speech la maison. à droite, 5 pas puis un mur. à gauche, 2 pas puis un mur. en haut, un mur. "
        "en bas, 3 pas puis un mur. sorties : à droite, une porte à 4 pas ; en bas, une porte à 4 pas";
    EXPECT_EQ(heard.lines("speech "), (std::vector<std::string>{"speech la maison", whereAmI, whereAmI}));
    EXPECT_TRUE(silent.lines("speech ").empty());
    for (const ScriptResult* run : {&silent, &heard}) {
        EXPECT_EQ(run->lines("cursor "), std::vector<std::string>{"cursor 2 4"});
        EXPECT_EQ(run->field("lastKey"), "\"\"");
        EXPECT_EQ(run->endLine(), "end script");
    }
}

// A villager walked over is gone; the hero leaves a blank in white behind him.
TEST(HeroStepScreen, WalkingOverErasesAndLeavesWhiteBlanks) {
    GameFixture data;
    data.stage(1, walledRoom(14, 40, {{2, 5, "P"}, {2, 6, "°"}}));
    auto run = data.run("key right right right\nwait 0.2\n" + cellQuery(2, 4) + cellQuery(2, 5) + cellQuery(2, 6) +
                        cellQuery(2, 7) + "cursor\n");
    EXPECT_EQ(run.lines("cell "),
              (std::vector<std::string>{"cell 2 4 32 15", "cell 2 5 32 15", "cell 2 6 32 15", "cell 2 7 2 15"}));
}

}  // namespace
}  // namespace grilou::test
