// SPDX-License-Identifier: GPL-3.0-or-later
// Where am I, on the shipped maps: the stage, what each direction meets
// after how many free steps, and the ways out, as the step rules would have it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/Cp437.h"
#include "console/Glyphs.h"
#include "music/SilentMidiDriver.h"
#include "stages/StageLoader.h"
#include "stages/Surroundings.h"
#include "support/FakeHost.h"
#include "support/PartsSession.h"

namespace grilou::test {
namespace {

// Binary mode keeps the stage's bytes exactly as they are on disk. A file that cannot be opened
// gives an empty string here, and the trouble shows up later, in the checks.
std::string shippedStage(int number) {
    std::ifstream file(std::string(GRILOU_DATA_DIR) + "/stages/st" + std::to_string(number) + ".ach", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Rows and columns count from 1. whereAmI answers in code page 437, so the test converts its
// answer before comparing it with the expected text.
struct Case {
    int stage;
    MapCell hero;
    const char* heard;  // UTF-8
};

// The straight lines (a door and walls, a villager and trees, a stage exit
// and the dragon), then the nearest way out that a shortest walk starting in
// each direction reaches: the openings in the house's walls, the village's
// doors, the stage exits; none again that a straight line already names.
const Case kCases[] = {
    {1,
     {8, 12},
     "la maison. à droite, 6 pas puis un mur. à gauche, 10 pas puis un mur. "
     "en haut, une porte. en bas, 3 pas puis un mur. "
     "sorties : à droite, un passage à 6 pas ; à gauche, un passage à 9 pas ; en bas, un passage à 8 pas"},
    {1,
     {2, 4},
     "la maison. à droite, 1 pas puis un mur. à gauche, un mur. en haut, un mur. en bas, 3 pas puis un mur. "
     "sorties : à droite, un passage à 5 pas ; en bas, un passage à 5 pas"},
    {1,
     {9, 20},
     "la maison. à droite, 3 pas puis un arbre. à gauche, 13 pas puis un mur. "
     "en haut, 7 pas puis un arbre. en bas, 2 pas puis un arbre. "
     "sorties : à droite, une sortie à 7 pas ; à gauche, un passage à 1 pas ; en haut, une sortie à 7 pas"},
    {10,
     {8, 13},
     "le village BANANA, ouest. à droite, 10 pas puis un arbre. à gauche, 11 pas puis un arbre. "
     "en haut, quelqu'un. en bas, 2 pas puis un mur. "
     "sorties : à droite, une porte à 6 pas ; à gauche, une porte à 6 pas"},
    {10,
     {6, 3},
     "le village BANANA, ouest. à droite, un mur. à gauche, 1 pas puis une sortie. "
     "en haut, un arbre. en bas, 4 pas puis un mur. sorties : en bas, une porte à 8 pas"},
    {2,
     {6, 3},
     "la forêt 1. à droite, 1 pas puis un arbre. à gauche, 1 pas puis une sortie. "
     "en haut, 1 pas puis un arbre. en bas, 1 pas puis un arbre. sorties : en haut, une sortie à 33 pas"},
    {18,
     {3, 21},
     "les rochers du dragon. à droite, le dragon. à gauche, 10 pas puis un mur. "
     "en haut, un mur. en bas, un mur. sorties : à gauche, un passage à 14 pas"},
};

TEST(WhereAmI, NamesTheStageAndWhatEachDirectionMeets) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // A new host, driver and session for each case, so that no screen, cursor or file is
        // carried over to the next.
        FakeHost host;
        SilentMidiDriver driver;
        PartsSession session(host, driver);
        // The stage file must be in the fake file store before loadStage runs, under the host path
        // made from the backslash name.
        session.files.put(session.paths.hostPath("stages\\st" + std::to_string(c.stage) + ".ach"),
                          shippedStage(c.stage));
        session.state.stage = static_cast<float>(c.stage);
        loadStage(session.game, session.state.stage);
        session.console.moveCursor(static_cast<float>(c.hero.row), static_cast<float>(c.hero.col));
        session.console.printLine(glyph::text(glyph::kHero));
        // Printing the glyph moved the cursor on, so it is put back onto the hero. The test gives
        // his position through the screen and the cursor alone; it sets no row or column in the
        // state.
        session.console.moveCursor(static_cast<float>(c.hero.row), static_cast<float>(c.hero.col));
        EXPECT_EQ(cp437TextToUtf8(whereAmI(session.game)), c.heard);
    }
}

// One step on a row-6 strip drawn from text: what the rules say it does.
TEST(WhereAmI, StepOutcomeRunsTheRulesInTheirOrder) {
    using Kind = StepOutcome::Kind;
    struct StepCase {
        const char* name;
        const char* row6;  // columns 1.. of row 6; every other cell is blank
        int col;
        Direction direction;
        Kind kind;
        StepAction action;
    };
    // Column n of the strip is row6[n - 1]: the tree's byte has index 2, so it stands in column 3,
    // right beside the hero in column 2. The person blocks the step right, so the hero stays in
    // column 24, where the side exit takes him.
    const StepCase cases[] = {
        {"a free cell", "     ", 2, Direction::Right, Kind::Move, StepAction::Stop},
        {"a tree", "  \x05", 2, Direction::Right, Kind::Blocked, StepAction::Stop},
        {"the mother talks", "  \x01", 2, Direction::Right, Kind::Halt, StepAction::MotherTalk},
        {"a person turns the hero back onto the side exit, and he leaves", "                        X", 24,
         Direction::Right, Kind::Leave, StepAction::SideExit},
        {"the dragon", "   \x0f", 3, Direction::Right, Kind::Leave, StepAction::Boss},
        {"the left edge of the screen", "", 1, Direction::Left, Kind::OffScreen, StepAction::Stop},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string row6 = c.row6;
        const CellReader cellAt = [&row6](MapCell cell) -> std::optional<std::uint8_t> {
            // No value means off the screen: the step left from column 1 asks for column 0.
            if (cell.col < 1 || cell.col > 80 || cell.row < 1 || cell.row > 25) return std::nullopt;
            const auto index = static_cast<std::size_t>(cell.col - 1);
            if (cell.row != 6 || index >= row6.size()) return ' ';
            return static_cast<std::uint8_t>(row6[index]);
        };
        const StepOutcome outcome = stepOutcome({6, c.col}, c.direction, cellAt);
        EXPECT_EQ(outcome.kind, c.kind);
        // The other kinds are judged by kind alone; the Stop in their rows only fills the field.
        if (c.kind == Kind::Halt || c.kind == Kind::Leave) {
            EXPECT_EQ(outcome.action, c.action);
        }
    }
}

}  // namespace
}  // namespace grilou::test
