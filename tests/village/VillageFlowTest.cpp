// SPDX-License-Identifier: GPL-3.0-or-later
// Visits to the village letters played through the script mode from the start
// of the game, where the hero stands at (2, 4) right under the letter.

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/TestText.h"

namespace grilou::test {
namespace {

// Each "─" is three bytes in UTF-8, so the run is built by repeating a string; std::string(count,
// c) can only repeat a single char.
std::string rules(int count) { return repeat("─", count); }

const std::string kBlankRow(80, ' ');

// Nine Enters lead through the talk to the menu, where ► already stands on OUI, so one more Enter
// takes the night. The screen is sampled 0.5 s and 1.5 s after that key, once inside the black
// second and once past it. Money falls from the 201 on the panel to 101.
TEST(VillageFlow, InnNightThenTheInnAgain) {
    GameFixture data;
    data.stage(1, walledRoom(6, 10, {{1, 4, "T"}}));
    auto run = data.run("music\nkey m\nkey up\n" + enters(9) +
                        "wait 30\nscreen\n"                       // 0: the panel and the menu
                        "key enter\nwait 0.5\nscreen\n"           // 1: the black second
                        "wait 1\nscreen\nstate\ncursor\nmusic\n"  // 2: the stage again
                        "key up\nwait 1\nscreen\n");              // 3: the inn's first talk
    // The second argument picks the screen answer, counted from 0. Rows are compared over all 80
    // columns, here 13 + 67, so anything left over on the right fails too.
    EXPECT_EQ(run.row(16, 0), "  ARGENT 201 " + std::string(67, ' '));
    EXPECT_EQ(run.row(17, 0), rules(40) + std::string(40, ' '));
    EXPECT_EQ(run.row(18, 0), "►OUI" + std::string(76, ' '));
    EXPECT_EQ(run.row(19, 0), " NON" + std::string(76, ' '));
    EXPECT_EQ(run.row(22, 0), std::string(9, ' ') + rules(40) + std::string(31, ' '));
    for (const auto& row : run.screen(1)) EXPECT_EQ(row, kBlankRow);
    EXPECT_EQ(run.row(1, 2), "███T██████" + std::string(70, ' '));
    EXPECT_EQ(run.row(2, 2), "█  ☻     █" + std::string(70, ' '));
    EXPECT_EQ(run.row(3, 2), "█        █" + std::string(70, ' '));
    // The room fills rows 1 to 6 only, so once the panel is gone all the rows below must be blank.
    for (int row = 7; row <= 25; ++row) EXPECT_EQ(run.row(row, 2), kBlankRow) << row;
    // heroRow is 3 although the hero stands on row 2: stopping at the letter stores the cell
    // behind him, here the one below.
    for (auto [field, value] : {std::pair{"money", "101"},
                                {"attack", "2"},
                                {"defense", "10"},
                                {"potions", "0"},
                                {"ethers", "0"},
                                {"heroRow", "3"},
                                {"heroCol", "4"},
                                {"stage", "1"}})
        EXPECT_EQ(run.field(field), value) << field;
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
    // The song goes on: the night asks nothing of the music.
    EXPECT_EQ(run.music(), (std::vector<std::string>{"music load midi\\debut.mid", "music start"}));
    EXPECT_EQ(run.row(18, 3), "MARCHAND:" + std::string(71, ' '));
}

// Without the m key the purse holds 1, and the tenth Enter takes OUI and is refused. The refusal
// outlasts the 30 s wait and goes on a key, here x, so it need not be Enter. The state is read
// before the second visit starts.
TEST(VillageFlow, InnRefusalThenEscAtTheMenu) {
    GameFixture data;
    data.stage(1, walledRoom(6, 10, {{1, 4, "T"}}));
    auto run = data.run("key up\n" + enters(10) +
                        "wait 30\nscreen\ncolors\n"         // 0: the refusal
                        "key x\nwait 0.2\nscreen\nstate\n"  // 1: the panel gone
                        "key up\n" +
                        enters(9) + "wait 30\nkey esc\nwait 1\n");
    EXPECT_EQ(run.row(23, 0), "PAS ASSEZ DE SOUS" + std::string(63, ' '));
    auto colors = run.out.substr(run.out.find("colors\n") + 7);
    // A row of colours is 80 digits and a newline, so row 23 starts at 22 * 81 = 1782; the 17
    // digits there cover the 17 letters and spaces of the refusal.
    EXPECT_EQ(colors.substr(22 * 81, 17), std::string(17, '1'));
    EXPECT_EQ(run.row(22, 0).substr(0, 9), std::string(9, ' '));
    for (int row = 15; row <= 25; ++row) EXPECT_EQ(run.row(row, 1), kBlankRow) << row;
    EXPECT_EQ(run.row(2, 1), "█  ☻     █" + std::string(70, ' '));
    EXPECT_EQ(run.field("money"), "1");
    EXPECT_EQ(run.field("attack"), "1");
    // Esc at the menu ends the program itself, so the run closes with "end menu" and not the usual
    // "end script".
    EXPECT_EQ(run.endLine(), "end menu");
}

// The glyphs probe the edges of the blanked area: ♣ at (3, 40) and "a" on its corner (7, 68) must
// vanish, while "z" one row below it and "y" one column to its right must survive. Four downs from
// the first item reach the fifth, the goodbye, so nothing is bought.
TEST(VillageFlow, ShopByeBlanksItsAreaOfTheStage) {
    GameFixture data;
    data.stage(1, walledRoom(9, 70, {{1, 4, "R"}, {3, 40, "♣"}, {7, 68, "a"}, {8, 29, "z"}, {4, 69, "y"}}));
    auto run = data.run("key up\n" + enters(3) + "wait 10\nscreen\n" +
                        "key down down down down enter\nwait 0.2\nscreen\nstate\nkey up\nwait 2\nscreen\n");
    const std::string tail(10, ' ');
    // Columns 1-28 are wall and letter, 29-49 the first line of the offer, 50-70 wall again: the
    // list is drawn over the stage.
    EXPECT_EQ(run.row(1, 0), "███R" + repeat("█", 24) + "►POTION        50  DH" + repeat("█", 21) + tail);
    // Rows 1-7, columns 29-68 are blank, wall and letters included; around them the stage stays.
    EXPECT_EQ(run.row(1, 1), "███R" + repeat("█", 24) + repeat(" ", 40) + "██" + tail);
    EXPECT_EQ(run.row(2, 1), "█  ☻" + repeat(" ", 65) + "█" + tail);
    EXPECT_EQ(run.row(3, 1), "█" + repeat(" ", 68) + "█" + tail);
    EXPECT_EQ(run.row(4, 1), "█" + repeat(" ", 67) + "y█" + tail);
    EXPECT_EQ(run.row(7, 1), "█" + repeat(" ", 68) + "█" + tail);
    EXPECT_EQ(run.row(8, 1), "█" + repeat(" ", 27) + "z" + repeat(" ", 40) + "█" + tail);
    EXPECT_EQ(run.field("money"), "1");
    EXPECT_EQ(run.field("potions"), "0");
    EXPECT_EQ(run.field("swordOwned"), "\"false\"");
    EXPECT_EQ(run.field("fireMagicOwned"), "\"\"");
    EXPECT_EQ(run.field("heroRow"), "3");
    EXPECT_EQ(run.row(19, 2).substr(0, 13), "IL YA TOUS CE");
}

// Only one Enter follows the talk, so the message has to go by itself: it shows at 0.5 s and is
// gone at 1.5 s. The panel still reads 201 during the message; the state read afterwards has 1, a
// price of 200.
TEST(VillageFlow, BowMessageForOneSecond) {
    GameFixture data;
    data.stage(1, walledRoom(6, 10, {{1, 4, "B"}}));
    auto run = data.run("key m\nkey up\n" + enters(3) +
                        "wait 10\nkey enter\nwait 0.5\nscreen\n"  // 0: the message
                        "wait 1\nscreen\nstate\n");               // 1: the offer gone
    EXPECT_EQ(run.row(15, 0), "ARGENT 201 " + std::string(69, ' '));
    EXPECT_EQ(run.row(16, 0), "GRILOU A OBTENU L'ARC DORE" + std::string(54, ' '));
    for (int row = 15; row <= 25; ++row) EXPECT_EQ(run.row(row, 1), kBlankRow) << row;
    EXPECT_EQ(run.row(2, 1), "█  ☻     █" + std::string(70, ' '));
    EXPECT_EQ(run.field("money"), "1");
    EXPECT_EQ(run.field("bowOwned"), "\"true\"");
}

// Six Enters are two boxes of three. After five the second box still stands, the sixth clears it,
// and another press up starts again from the villager's own box.
TEST(VillageFlow, VillagerXTakesSixEntersAndTalksAgain) {
    GameFixture data;
    data.stage(1, walledRoom(6, 10, {{1, 4, "X"}}));
    auto run = data.run("key up\n" + enters(5) + "wait 10\nscreen\n" + enters(1) +
                        "wait 1\nscreen\ncursor\nkey up\nwait 1\nscreen\n");
    EXPECT_EQ(run.row(18, 0), "GRILOU:" + std::string(73, ' '));
    EXPECT_EQ(run.row(21, 0), "TRES BIEN!" + std::string(70, ' '));
    for (int row = 17; row <= 22; ++row) EXPECT_EQ(run.row(row, 1), kBlankRow) << row;
    EXPECT_EQ(run.row(2, 1), "█  ☻     █" + std::string(70, ' '));
    EXPECT_EQ(run.row(3, 1), "█        █" + std::string(70, ' '));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
    EXPECT_EQ(run.row(18, 2), "VILLAGEOIS:" + std::string(69, ' '));
}

}  // namespace
}  // namespace grilou::test
