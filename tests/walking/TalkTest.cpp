// SPDX-License-Identifier: GPL-3.0-or-later
// The talks of the walk: the mother's two boxes, the "F" and "M" villagers,
// and the dialogue box's typing, confirming and blanking as the player sees them.

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/TestText.h"
#include "walking/Walk.h"

namespace grilou::test {
namespace {

// One typed character every two clock ticks: 0.1 second rounded up to the clock's step.
constexpr double kCharTime = 2 * 65536.0 / 1193182.0;

struct MotherTalk : ::testing::Test {
    GameFixture data;
    // The mother stands in the wall right above the hero's start cell (2, 4),
    // and there is a tree below him: the talk blanks it.
    MotherTalk() { data.stage(1, walledRoom(14, 40, {{1, 4, "☺"}, {3, 4, "♣"}})); }
};

TEST_F(MotherTalk, TwoBoxesTypedAtTenCharactersASecond) {
    // The key is read at time 0, on a clock tick.
    auto run = data.run("key up\nwait 0.05\nscreen\n"  // 0.05: the rules, the speaker and one character
                        "wait 0.1\nscreen\n"           // 0.15: two characters
                        "wait 0.85\nscreen\n" +        // 1.00: ten characters
                        cellQuery(19, 1) +             // being typed: light green
                        "wait 1\nscreen\n" +           // 2.00: the whole line, waiting for Enter
                        cellQuery(19, 14) +            // still light green until confirmed
                        enters(1) +
                        "wait 0.05\nscreen\n" + cellQuery(19, 1) + cellQuery(20, 1) + enters(2) +
                        "wait 4\nscreen\n" +  // box 1 confirmed; box 2 typed
                        enters(2) + "wait 4\nscreen\n" + cellQuery(21, 23) + enters(1) +
                        "wait 1\nscreen\ncursor\nstate\n" + cellQuery(3, 4) + cellQuery(2, 4));
    ASSERT_EQ(run.screen(0).size(), 25u) << run.out;
    std::string ruleUtf8;
    for (int i = 0; i < 40; ++i) ruleUtf8 += "─";

    EXPECT_EQ(trimRight(run.row(17, 0)), ruleUtf8);
    EXPECT_EQ(trimRight(run.row(18, 0)), "TA MERE:");
    EXPECT_EQ(trimRight(run.row(19, 0)), "F");
    EXPECT_EQ(trimRight(run.row(22, 0)), ruleUtf8);
    EXPECT_EQ(trimRight(run.row(19, 1)), "FA");
    EXPECT_EQ(trimRight(run.row(19, 2)), "FAIS ATTEN");
    EXPECT_EQ(trimRight(run.row(19, 3)), "FAIS ATTENTION");
    EXPECT_EQ(trimRight(run.row(20, 3)), "");   // line 2 waits for the Enter
    EXPECT_EQ(trimRight(run.row(20, 4)), "M");  // an Enter: line 2 starts at once
    // Two Enters: lines 2 and 3 confirmed as soon as typed, the second box begun.
    EXPECT_EQ(trimRight(run.row(18, 5)), "GRILOU:");
    EXPECT_EQ(trimRight(run.row(19, 5)), "N'AIE PAS PEUR");
    EXPECT_EQ(trimRight(run.row(20, 5)), "");
    EXPECT_EQ(trimRight(run.row(20, 6)), "MAMAN!");
    EXPECT_EQ(trimRight(run.row(21, 6)), "JE VAIS FAIRE ATTENTION");
    EXPECT_EQ(run.lines("cell "),
              (std::vector<std::string>{"cell 19 1 70 10", "cell 19 14 78 10", "cell 19 1 70 2", "cell 20 1 77 10",
                                        "cell 21 23 78 10", "cell 3 4 32 15", "cell 2 4 2 15"}));
    // After six Enter presses: the box is gone, the hero stands where he was,
    // the tree below him is blank, the mother is still there.
    for (int row = 17; row <= 22; ++row) EXPECT_EQ(trimRight(run.row(row)), "") << row;
    EXPECT_EQ(run.row(1).substr(0, 12), "███☺");
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
    EXPECT_EQ(run.field("heroRow"), "3");
    EXPECT_EQ(run.field("heroCol"), "4");
}

TEST_F(MotherTalk, EnterTypedAheadConfirmsEachLineAsSoonAsItIsTyped) {
    // 71 characters in the two boxes, two clock ticks each; nothing more.
    const double talk = 71 * kCharTime;
    auto script = "key up enter enter enter enter enter enter\n"
                  "wait " +
                  std::to_string(talk - 0.05) + "\nscreen\n" + "wait 0.1\nscreen\ncursor\n";
    auto run = data.run(script);
    EXPECT_EQ(trimRight(run.row(21, 0)), "JE VAIS FAIRE ATTENTION");  // typed, not yet confirmed
    for (int row = 17; row <= 22; ++row) EXPECT_EQ(trimRight(run.row(row, 1)), "") << row;
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
}

TEST_F(MotherTalk, OtherKeysDuringTheTalkAreDropped) {
    auto run =
        data.run("key up m right x enter down m enter left enter\nwait 10\n" + enters(3) + "wait 10\nstate\ncursor\n");
    EXPECT_EQ(run.field("money"), "1");
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
}

TEST_F(MotherTalk, FromEverySide) {
    for (auto [key, motherRow, motherCol] : {std::tuple{"right", 2, 5}, {"left", 2, 3}, {"down", 3, 4}}) {
        GameFixture side;
        side.stage(1, walledRoom(14, 40, {{motherRow, motherCol, "☺"}}));
        auto run = side.run(std::string("key ") + key + "\nwait 1\nscreen\n" + enters(6) + "wait 20\ncursor\n");
        EXPECT_EQ(trimRight(run.row(18, 0)), "TA MERE:") << key;
        EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"}) << key;
        EXPECT_EQ(run.endLine(), "end script");
    }
}

// A hero standing inside the box is blanked with it, and the step draws him again.
TEST(Talk, HeroInsideTheBoxIsDrawnAgain) {
    GameFixture data;
    data.stage(1, walledRoom(23, 40, {{18, 10, "☺"}}));
    auto run = data.run(walkFromStart(19, 10, Route::ColumnFirst) + "key up\n" + enters(6) + "wait 20\n" +
                        cellQuery(19, 10) + cellQuery(18, 10) + cellQuery(20, 10) + "cursor\n");
    // The mother stood in the box: she is gone until the stage is drawn again.
    EXPECT_EQ(run.lines("cell "), (std::vector<std::string>{"cell 19 10 2 15", "cell 18 10 32 2", "cell 20 10 32 15"}));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 19 10"});
}

struct Villagers : ::testing::Test {
    GameFixture data;
    // Rows 19 to 21 hold map characters that the box's texts do not cover;
    // the room is wider than the box.
    Villagers() {
        std::vector<Placed> placed = {{8, 9, "F"}, {4, 12, "M"}};
        for (int col = 2; col <= 49; ++col)
            for (int row = 19; row <= 21; ++row) placed.push_back({row, col, "z"});
        data.stage(1, walledRoom(23, 50, placed));
    }
};

TEST_F(Villagers, FLeftTalksEveryTime) {
    auto run = data.run(walkFromStart(8, 10) + "key left\nwait 3\n" + enters(2) + "wait 3\nscreen\ncolors\n" +
                        cellQuery(20, 8) + enters(1) + "wait 1\nkey left\nwait 3\nscreen\n" + enters(3) +
                        "wait 3\nscreen\ncursor\n");
    EXPECT_EQ(run.row(18, 0).substr(0, 13), "VILLAGEAOIS: ");
    // Line 1 written again over itself, line 2 with a blank behind it, line 3 as typed.
    EXPECT_EQ(run.row(19, 0).substr(0, 16), "TU ES DANS LEzzz");
    EXPECT_EQ(run.row(20, 0).substr(0, 10), "VILLAGE zz");
    EXPECT_EQ(run.row(21, 0).substr(0, 9), "BANANAzzz");
    EXPECT_EQ(run.lines("cell "), std::vector<std::string>{"cell 20 8 32 2"});
    EXPECT_EQ(run.row(18, 1).substr(0, 13), "VILLAGEAOIS: ");  // the second press talks again
    // After the talk rows 17-22 are blank in columns 1-40 only.
    for (int row = 19; row <= 21; ++row) {
        EXPECT_EQ(run.row(row).substr(0, 40), std::string(40, ' ')) << row;
        EXPECT_EQ(run.row(row).substr(40, 9), "zzzzzzzzz") << row;
    }
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 8 10"});
}

TEST_F(Villagers, MUpTalksWithItsOwnSpelling) {
    auto run = data.run(walkFromStart(5, 12, Route::ColumnFirst) + "key up\nwait 3\nscreen\n" + enters(2) +
                        "wait 8\nscreen\n" + enters(1) + "wait 1\ncursor\nstate\n");
    EXPECT_EQ(run.row(18, 0).substr(0, 12), "VILLAGEOIS: ");
    EXPECT_EQ(run.row(19, 0).substr(0, 30), "TU ES DANS LE VILLAGE BANANAzz");
    EXPECT_EQ(run.row(21, 1).substr(0, 40), "IL Y A UN MARCHAND QUI VENDS DES ARMESzz");
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 5 12"});
    EXPECT_EQ(run.field("heroRow"), "6");
}

// The clock goes back to 0 at midnight; the typing goes on.
TEST(Talk, TypingAcrossMidnight) {
    GameFixture data;
    data.stage(1, walledRoom(14, 40, {{1, 4, "☺"}}));
    auto run = data.run("key up\nwait 3\nscreen\n", 86400 - 0.5);
    EXPECT_EQ(trimRight(run.row(19)), "FAIS ATTENTION");
}

}  // namespace
}  // namespace grilou::test
