// SPDX-License-Identifier: GPL-3.0-or-later
// The status menu and its four screens, with the leftovers and erasures
// that come from their layout.

#include <gtest/gtest.h>

#include "pause/PauseScripts.h"
#include "pause/PauseTestFiles.h"

namespace grilou::test {
namespace {

// Walks through the status menu and its screens by scripted keys and compares whole rows and their
// colours. These keys open the pause menu, go down two entries to STATUS and enter it; the tests
// add their own keys after them. Expected rows are padded to the full 80 columns, so a character
// left over from an earlier screen fails the comparison unless it is written into the expectation.
// Tests that need certain values first load a save made by withGame.
const std::string kOpenStatus = "key enter down down enter\nwait 0.2\n";

// The count must not be negative: the cast would turn it into a huge length.
std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

struct StatusScreens : ::testing::Test, PauseWorld {
    // Loads a game holding these values first (attack, defence, money,
    // level, potions, ethers, then the four possession flags).
    std::string withGame(const std::string& values) {
        // The hero's cell and the stage are fixed here, and the caller gives the other ten
        // numbers. The file is written at once, while the returned script loads it later, so two
        // calls within one script would both load the second file.
        putFile(data.dir() / "etat.grl", " 2  4  1 " + values + "\r\n");
        return loadFrom("etat");
    }
};

TEST_F(StatusScreens, MenuReplacesThePauseMenu) {
    auto run = data.run(kOpenStatus + "screen\ncolors\n");
    EXPECT_EQ(run.row(18), "     ─STATUS─ " + blanks(66));
    EXPECT_EQ(run.row(19), "►ARMES" + blanks(74));
    EXPECT_EQ(run.row(20), " OBJETS" + blanks(73));
    EXPECT_EQ(run.row(21), " MAGIES" + blanks(73));  // the pause menu's ► is gone
    EXPECT_EQ(run.row(22), " STATUS" + blanks(73));
    EXPECT_EQ(run.row(23), " RETOUR" + blanks(73));
    // A colour row has one character per column. Starting at index 1 skips the column of the ►, so
    // the check sees the entry's first letter in colour a and the letters after it in f.
    for (int row = 19; row <= 23; ++row) EXPECT_EQ(colorRow(run, row).substr(1, 6), "afffff") << row;
    EXPECT_EQ(colorRow(run, 18).substr(5, 8), "cccccccc");
}

TEST_F(StatusScreens, EachWeaponHasItsPlaceOnRow19) {
    struct Case {
        const char* flags;
        std::string row19;
        std::string colors;
    };
    // The flags stand for the first weapon, bow, sword and fire magic. The ☼ shows even with a
    // first flag of 0, because loading does not take away the weapon a new game has. Without the
    // bow its column stays blank and the sword keeps its place in column 5.
    const Case cases[] = {{"0  0  0  0", "☼" + blanks(79), "2"},
                          {"1  1  1  0", "☼ } │" + blanks(75), "2?e?9"},
                          {"1  0  1  1", "☼   │" + blanks(75), "2???9"}};
    for (const auto& c : cases) {
        auto run = data.run(withGame("1  5  1  1  0  0  " + std::string(c.flags)) + kOpenStatus +
                            "key enter\nwait 0.2\nscreen\ncolors\n");
        EXPECT_EQ(run.row(18), "      ─ARMES─" + blanks(67)) << c.flags;
        EXPECT_EQ(run.row(19), c.row19) << c.flags;
        auto colors = colorRow(run, 19);
        // A ? marks a column whose colour is left unchecked, as nothing is drawn there.
        for (std::size_t i = 0; i < c.colors.size(); ++i)
            if (c.colors[i] != '?') {
                EXPECT_EQ(colors[i], c.colors[i]) << c.flags << " column " << i + 1;
            }
        for (int row = 20; row <= 23; ++row) EXPECT_EQ(run.row(row), blanks(80)) << row;
    }
}

TEST_F(StatusScreens, ItemsWithThreePotionsAndNoEther) {
    auto run = data.run(withGame("1  5  1  1  3  0  1  0  0  0") + kOpenStatus +
                        "key down enter\nwait 0.2\nscreen\ncolors\nkey enter\nwait 0.2\nscreen\n");
    EXPECT_EQ(run.row(18, 0), "      ─OBJETS─" + blanks(66));
    EXPECT_EQ(run.row(19, 0), "POTION 3" + blanks(72));
    EXPECT_EQ(run.row(20, 0), "ETHER 0" + blanks(73));
    EXPECT_EQ(colorRow(run, 19).substr(0, 8), "ffffff22");
    // Back on the menu, the E of ETHER is erased.
    EXPECT_EQ(run.row(20, 1), " OBJETS" + blanks(73));
    EXPECT_EQ(run.row(19, 1), "►ARMES" + blanks(74));
}

TEST_F(StatusScreens, SpellsShowTheFireMagicOnlyWhenOwned) {
    // A flag of 0 leaves the fire magic as a new game has it, not owned, so row 19 stays blank
    // while the title is still drawn.
    for (auto [flag, row19] : {std::pair{"0", blanks(80)}, {"1", "MAGIE DE FEU" + blanks(68)}}) {
        auto run = data.run(withGame("1  5  1  1  0  0  1  0  0  " + std::string(flag)) + kOpenStatus +
                            "key down down enter\nwait 0.2\nscreen\n");
        EXPECT_EQ(run.row(18), "      ─MAGIES─" + blanks(66)) << flag;
        EXPECT_EQ(run.row(19), row19) << flag;
    }
}

TEST_F(StatusScreens, ValuesWithANegativeAttackAndTheLeftoverDigits) {
    auto run =
        data.run(withGame("-1  100  4567  250  0  0  1  0  0  0") + kOpenStatus +
                 "key down down down enter\nwait 0.2\nscreen\ncolors\nkey enter\nwait 0.2\nscreen\n" +
                 "key down down down down enter\nwait 0.2\nscreen\nkey down down down enter\nwait 0.2\nscreen\n");
    EXPECT_EQ(run.row(18, 0), "    ─STATUS─ " + blanks(67));
    EXPECT_EQ(run.row(19, 0), "ARGENT   4567" + blanks(67));
    // Numbers start in column 9 with a place for the sign. The minus fills it here, while positive
    // values show one more blank.
    EXPECT_EQ(run.row(20, 0), "ATTAQUE -1" + blanks(70));
    EXPECT_EQ(run.row(21, 0), "DEFENSE  100" + blanks(68));
    EXPECT_EQ(run.row(22, 0), "NIVEAU   250" + blanks(68));
    EXPECT_EQ(colorRow(run, 20).substr(0, 7), "fffffff");
    EXPECT_EQ(colorRow(run, 20).substr(8, 2), "22");
    // Back on the status menu, two columns of each value are erased, so
    // longer values show beside AGIES and TATUS...
    EXPECT_EQ(run.row(19, 1), "►ARMES" + blanks(74));
    EXPECT_EQ(run.row(20, 1), " OBJETS" + blanks(73));
    // Columns 9 and 10 are erased, that is the sign place and the first digit. So 100 leaves 00
    // and 250 leaves 50 in columns 11 and 12, while the -1 one row up goes entirely.
    EXPECT_EQ(run.row(21, 1), " MAGIES   00" + blanks(68));
    EXPECT_EQ(run.row(22, 1), " STATUS   50" + blanks(68));
    // ...stay there in the pause menu...
    EXPECT_EQ(run.row(21, 2), " STATUS   00" + blanks(68));
    EXPECT_EQ(run.row(22, 2), " RETOUR   50" + blanks(68));
    // ...and go when it is left.
    for (int row = 17; row <= 23; ++row) EXPECT_EQ(run.row(row, 3), blanks(80)) << row;
}

TEST_F(StatusScreens, OnlyEnterLeavesAScreen) {
    // The first enter opens the weapons screen, and the keys after it must do nothing there. That
    // includes esc, which on the status menu would end the run.
    auto run = data.run(kOpenStatus + "key enter x esc up down m\nwait 0.5\nscreen\nkey enter\nwait 0.2\nscreen\n");
    EXPECT_EQ(run.row(18, 0), "      ─ARMES─" + blanks(67));
    EXPECT_EQ(run.row(18, 1), "     ─STATUS─ " + blanks(66));
    EXPECT_EQ(run.endLine(), "end script");
}

TEST_F(StatusScreens, EscOnTheStatusMenuEnds) {
    // The end line reads "end menu" here, against "end script" when the script simply runs out.
    auto run = data.run(kOpenStatus + "key down esc\nwait 0.2\n");
    EXPECT_EQ(run.endLine(), "end menu");
}

// RETOUR draws the pause menu anew; going back and forth any number of
// times leaves a game that plays on normally.
TEST_F(StatusScreens, ReturnGoesBackToThePauseMenu) {
    std::string roundTrips;
    // One trip goes from the pause menu to STATUS and back through RETOUR. The same keys work each
    // time because a menu opens with its first entry selected.
    for (int i = 0; i < 200; ++i) roundTrips += "key down down enter down down down down enter\n";
    auto run = data.run(kOpenStatus + "key down down down down enter\nwait 0.2\nscreen\n" + roundTrips +
                        "key down down down enter\nwait 0.2\nkey right\nwait 0.2\ncursor\n");
    EXPECT_EQ(run.row(18, 0), "       ─PAUSE─" + blanks(66));
    EXPECT_EQ(run.row(19, 0), "►SAUVEGARDER UNE PARTIE" + blanks(57));
    // The pause menu has one entry fewer than the status menu, so the last row must have been
    // cleared of the old RETOUR.
    EXPECT_EQ(run.row(23, 0), blanks(80));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 5"});
}

}  // namespace
}  // namespace grilou::test
