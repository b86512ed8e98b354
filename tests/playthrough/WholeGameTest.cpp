// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded play: a whole game on the shipped maps, replayed through the script
// mode. A change to a map, a rule or a timing that breaks the player's way
// from the first screen to the credits shows here.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/GameFixture.h"

namespace grilou::test {
namespace {

std::string readFile(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Checkpoint {
    const char* stage;
    const char* money;
    const char* attack;
    const char* defense;
    const char* potions;
};

TEST(WholeGame, FromTheFirstScreenToTheCredits) {
    GameFixture workdir;
    auto run = workdir.runOn(GRILOU_DATA_DIR, readFile(GRILOU_WHOLE_GAME_SCRIPT));
    ASSERT_EQ(run.endLine(), "end credits") << run.err;
    EXPECT_EQ(run.status, 0);

    // The values at each "state" of the script, in order.
    const Checkpoint expected[] = {
        {"1", "1", "1", "5", "0"},        // after the mother's talk
        {"2", "1", "1", "5", "0"},        // into the forest
        {"2", "41", "3", "6", "0"},       // a battle won with four throws
        {"10", "2041", "3", "6", "0"},    // the village, with money
        {"200", "2041", "3", "6", "0"},   // the weapon shop
        {"200", "1121", "3", "6", "1"},   // magic, ether, potion, sword
        {"10", "1121", "3", "6", "1"},    // back in the street
        {"300", "1021", "6", "12", "2"},  // a night at the inn
        {"10", "1021", "6", "12", "2"},   // "F" and "M" have talked
        {"11", "1021", "6", "12", "2"},   // the second street
        {"11", "1021", "6", "12", "2"},   // "X" and "C" have talked
        {"11", "1021", "6", "12", "2"},   // out of the villager's house
        {"500", "821", "6", "12", "2"},   // the golden bow bought
        {"11", "821", "6", "12", "2"},    // saved
        {"11", "821", "6", "12", "2"},    // loaded again
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("state answer " + std::to_string(i + 1));
        EXPECT_EQ(run.field("stage", static_cast<int>(i)), expected[i].stage);
        EXPECT_EQ(run.field("money", static_cast<int>(i)), expected[i].money);
        EXPECT_EQ(run.field("attack", static_cast<int>(i)), expected[i].attack);
        EXPECT_EQ(run.field("defense", static_cast<int>(i)), expected[i].defense);
        EXPECT_EQ(run.field("potions", static_cast<int>(i)), expected[i].potions);
    }
    EXPECT_EQ(run.field("bowOwned"), "\"true\"");
    EXPECT_TRUE(std::filesystem::exists(workdir.dir() / "GRILOU1.grl"));

    // The credits, as the last screen shows them.
    EXPECT_EQ(run.row(1).substr(0, 39), "BRAVO ! TU AS GAGNE LE TERRBLE DIVODIRO");
    EXPECT_EQ(run.row(3).substr(0, 20), "JEUX CREE PAR Torvek");
    EXPECT_EQ(run.row(23).substr(61, 18), std::string(18, '~'));

    // The songs of the journey, in the order they were asked for.
    std::vector<std::string> loads;
    for (const auto& line : run.music())
        if (line.rfind("music load ", 0) == 0) loads.push_back(line.substr(16));
    const std::vector<std::string> journey = {
        "debut.mid", "foret.mid", "battle.mid", "foret.mid", "foret.mid", "village1.mid", "shop.mid",
    };
    ASSERT_GE(loads.size(), journey.size());
    EXPECT_EQ(std::vector<std::string>(loads.begin(), loads.begin() + 7), journey);
    EXPECT_EQ(loads[loads.size() - 2], "boss1.mid");
    EXPECT_EQ(loads.back(), "ga.mid");
}

}  // namespace
}  // namespace grilou::test
