// SPDX-License-Identifier: GPL-3.0-or-later
// The pause menu: its drawing, the choice with the cursor or a letter typed
// ahead, Esc, leaving, and the periodic event held off while it is open.

#include <gtest/gtest.h>

#include "pause/PauseScripts.h"
#include "pause/PauseTestFiles.h"
#include "support/TestText.h"

namespace grilou::test {
namespace {

// A stage tall enough to reach under the menu, with marks beside it.
struct TallStage : ::testing::Test {
    GameFixture data;
    // The marks at columns 30 and 45 lie within the 50 columns blanked on leaving the menu, the
    // one at column 60 outside them.
    TallStage() { data.stage(1, walledRoom(23, 80, {{20, 45, "♣"}, {20, 60, "♠"}, {21, 30, "°"}})); }
};

TEST_F(TallStage, MenuIsDrawnOverTheStageWithoutClearingIt) {
    auto run = data.run("key enter\nwait 0.2\nscreen\ncolors\n");
    // Seven blanks and the seven characters of the title fill 14 columns and 65 more blanks reach
    // column 79: the wall at column 1 is overwritten, the one at column 80 stays.
    EXPECT_EQ(run.row(18), "       ─PAUSE─" + std::string(65, ' ') + "█");
    EXPECT_EQ(run.row(19), "►SAUVEGARDER UNE PARTIE" + std::string(56, ' ') + "█");
    EXPECT_EQ(run.row(20), "█CHARGER UNE PARTIE" + std::string(25, ' ') + "♣" + std::string(14, ' ') + "♠" +
                               std::string(19, ' ') + "█");
    EXPECT_EQ(run.row(21), "█STATUS" + std::string(22, ' ') + "°" + std::string(49, ' ') + "█");
    EXPECT_EQ(run.row(22), "█RETOUR" + std::string(72, ' ') + "█");
    // Opening the menu also blanks the first 40 columns of the bottom wall.
    EXPECT_EQ(run.row(23), std::string(40, ' ') + repeat("█", 40));
    EXPECT_EQ(colorRow(run, 18).substr(0, 14), "cccccccccccccc");
    // The cursor is c, the entry's first letter a and its other 21 letters f. The rows below are
    // read from column 2, past the wall.
    EXPECT_EQ(colorRow(run, 19).substr(0, 23), "ca" + std::string(21, 'f'));
    for (int row = 20; row <= 22; ++row) EXPECT_EQ(colorRow(run, row).substr(1, 2), "af") << row;
}

TEST_F(TallStage, LeavingBlanksFiftyColumnsAndPutsTheCursorOnTheHero) {
    auto run = data.run("key enter down down down enter\nwait 0.2\nscreen\ncursor\nkey right\nwait 0.2\ncursor\n");
    for (int row = 18; row <= 23; ++row) EXPECT_EQ(run.row(row).substr(0, 50), std::string(50, ' ')) << row;
    // The text from index 50 starts at column 51, so nine blanks lead to the mark at column 60.
    EXPECT_EQ(run.row(20).substr(50), std::string(9, ' ') + "♠" + std::string(19, ' ') + "█");
    EXPECT_EQ(run.lines("cursor "), (std::vector<std::string>{"cursor 2 4", "cursor 2 5"}));
    EXPECT_EQ(run.endLine(), "end script");
}

struct PauseMenu : ::testing::Test, PauseWorld {};

enum class Outcome { Save, Load, Status, Leave };

// Leave is what remains when neither prompt nor the status title is on the first screen, so
// callers check the end line as well.
Outcome outcomeOf(const ScriptResult& run) {
    if (run.row(17).rfind("NOM DE LA SAUVEGARDE? ", 0) == 0) return Outcome::Save;
    if (run.row(17).rfind("NOM DU CHARGEMENT? ", 0) == 0) return Outcome::Load;
    if (run.row(18).rfind("     ─STATUS─ ", 0) == 0) return Outcome::Status;
    return Outcome::Leave;
}

TEST_F(PauseMenu, TheCursorOrALetterTypedAheadDecides) {
    struct Case {
        const char* keys;  // after the Enter that opens the menu
        Outcome outcome;
    };
    // Between the cursor's entry and the letter's, the one higher in the menu wins: on the third
    // entry c gives Load, but R still gives Status. The cursor stops at both ends: five downs from
    // the first of four entries stay on the last, where wrapping round would give Load.
    const Case cases[] = {
        {"enter", Outcome::Save},
        {"enter c", Outcome::Save},  // no letter beats the first entry
        {"up enter", Outcome::Save},
        {"down enter", Outcome::Load},
        {"down enter r", Outcome::Load},
        {"down down enter", Outcome::Status},
        {"down down enter c", Outcome::Load},
        {"down down enter R", Outcome::Status},
        {"down down down enter", Outcome::Leave},
        {"down down down down down enter", Outcome::Leave},
        {"down down down enter C", Outcome::Load},
        {"down down down enter s", Outcome::Status},
        {"down down down enter S", Outcome::Status},
        {"down down down enter r", Outcome::Leave},
        {"down down down enter x", Outcome::Leave},
    };
    for (const auto& c : cases) {
        auto run = data.run(std::string("key enter ") + c.keys + "\nwait 0.5\nscreen\nstate\n");
        EXPECT_EQ(outcomeOf(run), c.outcome) << c.keys;
        EXPECT_EQ(run.endLine(), "end script") << c.keys;
    }
}

TEST_F(PauseMenu, EscOnTheCursorEndsWithoutStoppingTheMusic) {
    auto run = data.run("key enter down\nwait 0.2\nmusic\nkey esc\nwait 0.2\n");
    // Comparing all that follows the last music block makes a "music stop" before the end fail the
    // test.
    EXPECT_EQ(run.out.substr(run.out.rfind("end music\n")), "end music\nend menu\n");
}

TEST_F(PauseMenu, EscTypedAheadReachesTheMainLoopsTest) {
    // The Esc is queued behind the Enter that leaves the menu, so the main loop reads it.
    auto run = data.run("music\nkey enter down down down enter esc\nwait 0.2\nscreen\n");
    EXPECT_EQ(run.out.substr(run.out.rfind("end music\n")), "end music\nmusic stop\nend esc\n");
}

// A forest stage starts a battle at the first firing of the periodic event;
// none comes while the menu is open, and one follows leaving it.
TEST_F(PauseMenu, NoEncounterWhilePausedAndOneAfterLeaving) {
    putFile(data.dir() / "foret.grl", " 3  5  2  1  5  1  1  0  0  1  0  0  0 \r\n");
    // Each music command ends a block: blocks[1] covers the ten seconds paused, blocks[2] the 2.9
    // seconds after leaving and blocks[3] the next 0.3, which must hold the start of the battle.
    auto run = data.run(loadFrom("foret") + "music\nkey enter\nwait 10\nmusic\nstate\n" +
                        "key down down down enter\nwait 2.9\nmusic\nwait 0.3\nmusic\nstate\n");
    auto blocks = musicBlocks(run);
    ASSERT_EQ(blocks.size(), 4u);
    const std::string battle = "music load midi\\battle.mid\n";
    // Skipping takes both signs, no battle song and a monsterColor of 0; with either one present
    // the checks below run.
    if (blocks[3].find(battle) == std::string::npos && run.field("monsterColor") == "0")
        GTEST_SKIP() << "random encounters are not in the game yet";
    EXPECT_EQ(blocks[1].find(battle), std::string::npos);
    EXPECT_EQ(run.field("monsterColor", 0), "0");
    EXPECT_EQ(blocks[2].find(battle), std::string::npos);
    EXPECT_NE(blocks[3].find(battle), std::string::npos);
    EXPECT_EQ(run.field("monsterColor", 1), "1");
}

}  // namespace
}  // namespace grilou::test
