// SPDX-License-Identifier: GPL-3.0-or-later
// Where am I, on the shipped maps: the stage, then what each direction meets
// after how many free steps, as the step rules would have it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/Cp437.h"
#include "console/Glyphs.h"
#include "stages/StageLoader.h"
#include "stages/Surroundings.h"
#include "support/FakeHost.h"
#include "support/PartsSession.h"
#include "music/SilentMidiDriver.h"

namespace grilou::test {
namespace {

std::string shippedStage(int number) {
    std::ifstream file(std::string(GRILOU_DATA_DIR) + "/stages/st" + std::to_string(number) + ".ach",
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

struct Case {
    int stage;
    MapCell hero;
    const char* heard;  // UTF-8
};

// A door and walls, a villager and trees, a side exit and the dragon.
const Case kCases[] = {
    {1, {8, 12}, "la maison. à droite, 6 pas puis un mur. à gauche, 10 pas puis un mur. en haut, une porte. en bas, 3 pas puis un mur"},
    {10, {8, 13},
     "le village BANANA, ouest. à droite, 10 pas puis un arbre. à gauche, 11 pas puis un arbre. en haut, "
     "quelqu'un. en bas, 2 pas puis un mur"},
    {10, {6, 3}, "le village BANANA, ouest. à droite, un mur. à gauche, 1 pas puis un passage. en haut, un arbre. en bas, 4 pas puis un mur"},
    {18, {3, 21}, "les rochers du dragon. à droite, le dragon. à gauche, 10 pas puis un mur. en haut, un mur. en bas, un mur"},
};

TEST(WhereAmI, NamesTheStageAndWhatEachDirectionMeets) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        FakeHost host;
        SilentMidiDriver driver;
        PartsSession session(host, driver);
        session.files.put(session.paths.hostPath("stages\\st" + std::to_string(c.stage) + ".ach"),
                          shippedStage(c.stage));
        session.state.stage = static_cast<float>(c.stage);
        loadStage(session.game, session.state.stage);
        session.console.moveCursor(static_cast<float>(c.hero.row), static_cast<float>(c.hero.col));
        session.console.printLine(glyph::text(glyph::kHero));
        session.console.moveCursor(static_cast<float>(c.hero.row), static_cast<float>(c.hero.col));
        EXPECT_EQ(cp437TextToUtf8(whereAmI(session.game)), c.heard);
    }
}

}  // namespace
}  // namespace grilou::test
