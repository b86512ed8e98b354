// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded play: a whole game on the shipped maps, replayed through the script
// mode. A change to a map, a rule or a timing that breaks the player's way
// from the first screen to the credits shows here.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "support/TestText.h"

namespace grilou::test {
namespace {

// For each "state" line of the script, the checkpoint it stands under (the
// last "# checkpoint NAME" comment before it), so that a journey that goes
// wrong is told where: the first checkpoint whose values differ.
std::vector<std::string> checkpointsOfStates(const std::string& script) {
    std::vector<std::string> names;
    std::istringstream lines(script);
    std::string line;
    std::string checkpoint = "the start";
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.rfind("# checkpoint ", 0) == 0) checkpoint = line.substr(13);
        if (line == "state") names.push_back("checkpoint " + checkpoint + " (line " + std::to_string(number) + ")");
    }
    return names;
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
    const std::string script = readFile(GRILOU_WHOLE_GAME_SCRIPT);
    auto run = workdir.runOn(GRILOU_DATA_DIR, script);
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
    const std::vector<std::string> checkpoints = checkpointsOfStates(script);
    ASSERT_EQ(checkpoints.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(checkpoints[i]);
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

// The whole game with a `speech` line after every command, so that what is
// spoken shows between the other answers.
std::string withSpeechLines(const std::string& script) {
    std::istringstream in(script);
    std::string out, line;
    while (std::getline(in, line)) {
        out += line + "\n";
        if (!line.empty() && line[0] != '#') out += "speech\n";
    }
    return out;
}

struct HeardGame {
    ScriptResult silent;  // without --speech
    ScriptResult heard;   // with --speech
};

const HeardGame& heardGame() {
    static const HeardGame game = [] {
        const std::string script = withSpeechLines(readFile(GRILOU_WHOLE_GAME_SCRIPT));
        GameFixture silentDir, heardDir;
        heardDir.recordSpeech();
        return HeardGame{silentDir.runOn(GRILOU_DATA_DIR, script), heardDir.runOn(GRILOU_DATA_DIR, script)};
    }();
    return game;
}

std::string withoutSpokenTexts(const std::string& out) {
    std::istringstream in(out);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.rfind("speech ", 0) != 0) kept += line + "\n";
    return kept;
}

TEST(WholeGame, SpeechChangesNothingButTheSpeechLines) {
    const HeardGame& game = heardGame();
    ASSERT_EQ(game.heard.endLine(), "end credits") << game.heard.err;
    EXPECT_TRUE(game.silent.lines("speech ").empty());
    EXPECT_FALSE(game.heard.lines("speech ").empty());
    // Screens, colours, state, music and the moments of each, answer for answer.
    EXPECT_EQ(withoutSpokenTexts(game.heard.out), game.silent.out);
}

TEST(WholeGame, ABlindPlayerHearsTheWalk) {
    // In this order, among the other texts spoken.
    const std::vector<std::string> walk = {
        "speech la maison",
        "speech TA MERE: FAIS ATTENTION",
        "speech MON FILS",
        "speech GRILOU",  // a talk, line by line
        "speech la forêt 1",
        "speech GRILOU 6, monstre 4, POTION 0, NIVEAU 1",
        "speech ATTAQUER, MAGIE, OBJETS",  // a battle
        "speech étoile, vide, vide",
        "speech GRILOU 6, monstre 3",
        "speech GRILOU 3, monstre 0",
        "speech ARGENT 2041",  // the shop: its items with their prices, and a move of the ►
        "speech POTION 50 DH, MAGIE DE FEU 300 DH, ETHER 70 DH, EPEE 500 DH, BYE",
        "speech MAGIE DE FEU 300 DH",
        "speech l'auberge",
        "speech MARCHAND: VEUX",
        "speech TU",
        "speech DORMIR?",  // the inn
        "speech ARGENT 1121",
        "speech OUI, NON",
        "speech PAUSE",
        "speech SAUVEGARDER UNE PARTIE, CHARGER UNE PARTIE, STATUS, RETOUR",
        "speech NOM DE LA SAUVEGARDE?",
        "speech G",
        "speech R",
        "speech I",
        "speech L",
        "speech O",  // a prompt
        "speech U",
        "speech 1",
        "speech SAUVEGARDE...",
        "speech STATUS, ARGENT 821, ATTAQUE 6, DEFENSE 12, NIVEAU 1",
        "speech BRAVO ! TU AS GAGNE LE TERRBLE DIVODIRO",
    };
    const std::vector<std::string> spoken = heardGame().heard.lines("speech ");
    auto at = spoken.begin();
    for (const std::string& text : walk) {
        at = std::find(at, spoken.end(), text);
        ASSERT_NE(at, spoken.end()) << text << " is not heard where expected";
    }
}

}  // namespace
}  // namespace grilou::test
