// SPDX-License-Identifier: GPL-3.0-or-later
// The battle screen and its menus, run in-process with keys at set moments.

#include <gtest/gtest.h>

#include "BattleBench.h"

namespace grilou::test {
namespace {

// Checks what a battle draws and what it leaves in the game state, using key presses queued on a
// virtual clock. Each test sets the state, queues its keys and calls fight, which returns when the
// battle is won or ended, or when it would wait past the last key or the time limit. The screen is
// then read as it stood at that moment. Keys must be queued in order of time, because the host
// looks only at the front of the queue.
const std::string kBlock = "\xDB";

std::string blocks(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += kBlock;
    return out;
}

TEST(BattleScreen, OpeningLayout) {
    BattleBench bench;
    bench.state.potions = 3;
    // With no key queued, the battle stops at its first wait, the command menu.
    EXPECT_EQ(bench.fight("a"), BattleBench::Ending::Stopped);
    // The hero's bar fills columns 3 to 8 and the monster's 13 to 16, one block for each unit of
    // damage that either can take.
    EXPECT_EQ(bench.text(1, 1, 16), "\x02>" + blocks(6) + "  a>" + blocks(4));
    // Only the glyph takes the monster's colour; the ">" after it is already 15.
    EXPECT_EQ(bench.color(1, 11), 3);
    EXPECT_EQ(bench.color(1, 12), 15);
    EXPECT_EQ(bench.text(4, 1, 12), " \x02         a");
    EXPECT_EQ(bench.color(4, 12), 3);
    EXPECT_EQ(bench.text(7, 1, 15), " " + blocks(13) + " ");
    // The literal is split after \x10 because the A that follows is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_EQ(bench.text(8, 1, 14), " " + kBlock + " \x10" + "ATTAQUER " + kBlock);
    EXPECT_EQ(bench.text(9, 1, 14), " " + kBlock + "  MAGIE    " + kBlock);
    EXPECT_EQ(bench.text(10, 1, 14), " " + kBlock + "  OBJETS   " + kBlock);
    EXPECT_EQ(bench.text(11, 2, 14), blocks(13));
    EXPECT_EQ(bench.text(19, 1, 10), "POTION 3  ");
    EXPECT_EQ(bench.text(20, 1, 10), "NIVEAU 1  ");
    EXPECT_EQ(bench.color(19, 8), 2);
    EXPECT_EQ(bench.color(20, 1), 15);
}

TEST(BattleScreen, ConsoleCodesAsGlyphsActWhereTheyAreWritten) {
    struct Case {
        std::string glyph;
        std::string row1;  // columns 1 to 16
        std::string row4;  // columns 1 to 12
        int bells;
    };
    // The glyph is written once on row 1 and once on row 4, hence two bells for \x07. With \x0b,
    // the ">" lands on column 1 and four blocks on columns 2 to 5; with the hero's blocks left on
    // 6 to 8 that makes seven.
    for (const Case& c : {
             Case{"\x02", "\x02>" + blocks(6) + "  \x02>" + blocks(4), " \x02         \x02", 0},
             // The bell sounds and the cursor stays: ">" lands on column 11.
             Case{"\x07", "\x02>" + blocks(6) + "  >" + blocks(4) + " ", " \x02          ", 2},
             // Home: ">████" is written over the hero's bar.
             Case{"\x0b", ">" + blocks(7) + "        ", " \x02          ", 0},
         }) {
        BattleBench bench;
        bench.fight(c.glyph);
        // The code is printed as a number, since the glyph itself may be a control character.
        EXPECT_EQ(bench.text(1, 1, 16), c.row1) << int(c.glyph[0]);
        EXPECT_EQ(bench.text(4, 1, 12), c.row4) << int(c.glyph[0]);
        EXPECT_EQ(bench.host.bells, c.bells) << int(c.glyph[0]);
    }
}

TEST(BattleScreen, WeaponMenuShowsOwnedWeaponsInTheirColours) {
    struct Case {
        const char* bow;
        const char* sword;
    };
    for (Case c : {Case{"false", "false"}, {"true", "false"}, {"true", "true"}}) {
        BattleBench bench;
        bench.state.bowOwned = c.bow;
        bench.state.swordOwned = c.sword;
        bench.press(0, {"enter"});
        bench.fight();
        EXPECT_EQ(bench.text(8, 4, 14), "\x10 \x0F       " + kBlock);
        EXPECT_EQ(bench.color(8, 6), 2);
        bool bow = std::string(c.bow) == "true", sword = std::string(c.sword) == "true";
        // A weapon that is not owned leaves its row blank, and the rows of the others do not move
        // up.
        EXPECT_EQ(bench.text(9, 4, 14), std::string(bow ? "  }       " : "          ") + kBlock);
        EXPECT_EQ(bench.text(10, 4, 14), std::string(sword ? "  \xB3       " : "          ") + kBlock);
        if (bow) {
            EXPECT_EQ(bench.color(9, 6), 14);
        }
        if (sword) {
            EXPECT_EQ(bench.color(10, 6), 9);
        }
        // The money and the attack rise as the weapon menu opens, before any weapon is chosen.
        EXPECT_EQ(bench.state.money, 11);
        EXPECT_EQ(bench.state.attack, 3);
    }
}

TEST(BattleScreen, AWeaponNotOwnedBeepsAndTheMenuComesBack) {
    BattleBench bench;
    // Enter opens the weapons, then the bow and the sword are tried in turn. The sword needs two
    // downs because the mark starts again at the top each time the menu comes back.
    bench.press(0, {"enter", "down", "enter", "down", "down", "enter"});
    bench.fight();
    EXPECT_EQ(bench.host.bells, 2);
    EXPECT_EQ(bench.text(8, 4, 6), "\x10 \x0F");
    EXPECT_EQ(bench.text(10, 4, 6), "   ");
    EXPECT_EQ(bench.state.money, 11);  // one ATTAQUER only
}

TEST(BattleScreen, AnExchangeFliesTheWeaponAndTheMonsterAnswers) {
    BattleBench bench;
    bench.press(0, {"enter", "enter"});
    // Stops the clock while the weapon is still in the air.
    bench.host.limit = 0.3;
    bench.fight();
    // In flight: the weapon has moved some columns right of 5, blanks behind it.
    std::string row4 = bench.text(4, 5, 11);
    auto at = row4.find('\x0F');
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(at, 1u);
    EXPECT_LE(at, 5u);
    EXPECT_EQ(row4.substr(0, at), std::string(at, ' '));

    BattleBench whole;
    whole.press(0, {"enter", "enter"});
    whole.host.limit = 1.5;  // the shot is shown
    whole.fight();
    // The shot fills columns 9 to 11, right up against the monster in column 12.
    EXPECT_EQ(whole.text(4, 9, 12), "OOOa");
    EXPECT_EQ(whole.color(4, 9), 5);
    EXPECT_EQ(whole.text(1, 13, 16), blocks(4));
    // A lost unit keeps its block and only changes colour, starting from the left of the bar.
    EXPECT_EQ(whole.color(1, 13), 4);  // one unit lost
    EXPECT_EQ(whole.color(1, 14), 15);
    EXPECT_EQ(whole.text(8, 5, 14), "ATTAQUER " + kBlock);
    EXPECT_EQ(whole.state.attack, 1);  // the monster's turn took the growth back
    EXPECT_EQ(whole.state.defense, 5);
    EXPECT_EQ(whole.state.money, 11);
}

TEST(BattleScreen, APotionHealsWithoutAMonsterTurn) {
    BattleBench bench;
    bench.state.potions = 2;
    bench.press(0, {"enter", "enter"});         // one exchange: the hero loses one unit
    bench.press(3, {"down", "down", "enter"});  // OBJETS
    bench.press(3.5, {"enter"});                // POTION
    bench.fight();
    EXPECT_EQ(bench.text(1, 1, 8), "\x02>" + blocks(6));
    // The unit lost in the exchange is back in the colour of a full bar.
    for (int col = 3; col <= 8; ++col) EXPECT_EQ(bench.color(1, col), 15) << col;
    EXPECT_EQ(bench.state.potions, 1);
    EXPECT_EQ(bench.text(8, 4, 14), "\x10POTION  1" + kBlock);
    EXPECT_EQ(bench.text(9, 5, 13), "ETHER   0");
    EXPECT_EQ(bench.text(10, 5, 10), "RETOUR");
    EXPECT_EQ(bench.text(4, 9, 11), "   ");  // no shot came
    // The clock still stands at the last key, so nothing that takes time followed the potion.
    EXPECT_DOUBLE_EQ(bench.host.now, 3.5);
}

// Ten potions print " 10" over the box's right edge; at nine the shorter
// number leaves that "0" standing until the command box is drawn again.
TEST(BattleScreen, TwoDigitCountsOverwriteTheBoxEdge) {
    BattleBench bench;
    bench.state.potions = 10;
    bench.press(0, {"down", "down", "enter"});  // OBJETS
    bench.press(1, {"enter"});                  // POTION
    bench.fight();
    EXPECT_EQ(bench.state.potions, 9);
    // The " 10" covered columns 12 to 14, while " 9" covers only 12 and 13.
    EXPECT_EQ(bench.text(8, 5, 14), "POTION  90");
}

TEST(BattleScreen, EmptyItemsBeepAndChangeNothing) {
    BattleBench bench;
    // Opens OBJETS, tries POTION, then moves down and tries ETHER: one beep for each.
    bench.press(0, {"down", "down", "enter", "enter", "down", "enter"});
    bench.fight();
    EXPECT_EQ(bench.host.bells, 2);
    EXPECT_EQ(bench.state.potions, 0);
    EXPECT_EQ(bench.state.ethers, 0);
    EXPECT_EQ(bench.text(1, 3, 8), blocks(6));
    EXPECT_EQ(bench.text(8, 5, 13), "POTION  0");
}

TEST(BattleScreen, MagieWithoutTheMagicBeeps) {
    BattleBench bench;
    bench.press(0, {"down", "enter"});
    bench.fight();
    EXPECT_EQ(bench.host.bells, 1);
    EXPECT_EQ(bench.text(8, 4, 14), "\x10"
                                    "ATTAQUER " +
                                        kBlock);  // the command menu again
    EXPECT_EQ(bench.text(9, 4, 4), " ");
    // A refused MAGIE brings no money, unlike ATTAQUER.
    EXPECT_EQ(bench.state.money, 1);
}

TEST(BattleScreen, MagieWithoutEtherGoesToTheWeaponsWithoutPaying) {
    BattleBench bench;
    bench.state.fireMagicOwned = "true";
    bench.press(0, {"down", "enter"});
    bench.press(1, {"enter"});  // throw; the monster survives and answers
    bench.fight();
    // No ATTAQUER came first, so there was neither money nor growth: attack goes from 1 to -1 and
    // defence from 5 to 4.
    EXPECT_EQ(bench.state.money, 1);
    EXPECT_EQ(bench.state.level, 1);
    // The monster's turn lowers attack and defence for good.
    EXPECT_EQ(bench.state.attack, -1);
    EXPECT_EQ(bench.state.defense, 4);
}

TEST(BattleScreen, TheLastEtherUsedAsAnItemLeavesMagieToTheWeapons) {
    BattleBench bench;
    bench.state.fireMagicOwned = "true";
    bench.state.ethers = 1;
    // In order: OBJETS, ETHER, RETOUR, MAGIE. RETOUR takes two downs because the item menu comes
    // back with its mark at the top.
    bench.press(0, {"down", "down", "enter", "down", "enter", "down", "down", "enter", "down", "enter"});
    bench.fight();
    EXPECT_EQ(bench.state.ethers, 0);
    EXPECT_EQ(bench.text(8, 4, 6), "\x10 \x0F");  // the weapon menu
    EXPECT_EQ(bench.state.money, 1);
}

TEST(BattleScreen, TheSpellFlashesARedBarAndWinsKeepingTheEther) {
    BattleBench bench;
    bench.state.fireMagicOwned = "true";
    bench.state.ethers = 2;
    bench.press(0, {"down", "enter"});
    // Stops in the middle of the flash, which the second half of the test shows to last until at
    // least 1.0.
    bench.host.limit = 0.5;
    bench.fight();
    const ScreenModel& shown = bench.screen();
    ASSERT_EQ(shown.mode, DisplayMode::Picture);
    int red = 0, other = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            int index = shown.pixel(x, y);
            // Red outside the 48 by 8 corner counts as other, so the two totals together prove a
            // full bar and an empty rest.
            if (index == 4 && x < 48 && y < 8) ++red;
            else if (index != 0) ++other;
        }
    EXPECT_EQ(red, 48 * 8);
    EXPECT_EQ(other, 0);

    BattleBench whole;
    whole.state.fireMagicOwned = "true";
    whole.state.ethers = 2;
    whole.press(0, {"down", "enter"});
    // One spell is enough, as its 6 units exceed the monster's four.
    EXPECT_EQ(whole.fight(), BattleBench::Ending::Won);
    EXPECT_EQ(whole.screen().mode, DisplayMode::Text);
    // The first row is blank again once the battle is won.
    EXPECT_EQ(whole.text(1), std::string(80, ' '));
    EXPECT_EQ(whole.state.ethers, 2);
    EXPECT_EQ(whole.state.battleOutcome, 1);
    EXPECT_EQ(whole.state.money, 1);
    EXPECT_GE(whole.host.now, 1.0);
}

TEST(BattleScreen, HitsNeededByLevelAndStage) {
    struct Case {
        float level, stage;
        int hits;
    };
    // Level 4 at stage 12 does 3 a hit, so 3 is not enough and the second hit makes 6. Level 5 at
    // stage 19 does 4 and wins at once. Attack and defence sum to 9 after ATTAQUER, below the
    // first limit, so the level set here holds.
    for (Case c : {Case{1, 5, 4}, {2, 5, 2}, {3, 12, 2}, {4, 12, 2}, {5, 19, 1}}) {
        BattleBench bench;
        bench.state.level = c.level;
        bench.state.stage = c.stage;
        // With no strength the monster's answers cost the hero nothing.
        bench.state.monsterStrength = 0;
        // Each exchange gets three seconds, with one Enter for ATTAQUER and one for the weapon.
        for (int k = 0; k < c.hits; ++k) bench.press(3.0 * k, {"enter", "enter"});
        bench.state.level = c.level;
        ASSERT_EQ(bench.fight(), BattleBench::Ending::Won) << c.level << " " << c.stage;
        // The win must come after the last pair of keys, so one hit fewer was not enough: four
        // hits end later than 9.0.
        EXPECT_GT(bench.host.now, 3.0 * (c.hits - 1));
    }
}

}  // namespace
}  // namespace grilou::test
