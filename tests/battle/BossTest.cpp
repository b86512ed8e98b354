// SPDX-License-Identifier: GPL-3.0-or-later
// The dragon DIVODIRO: its battle, the firings that change it, the victory
// and the credits, played through the script mode.

#include <gtest/gtest.h>

#include <algorithm>

#include "World.h"

namespace grilou::test {
namespace {

std::string colorOf(const ScriptResult& run, int row, int col) {
    auto at = run.out.rfind("\ncolors\n") + 1;
    return run.out.substr(at + 7 + static_cast<std::size_t>(row - 1) * 81 + static_cast<std::size_t>(col - 1), 1);
}

TEST(Boss, BeatsAHeroWithoutPotionsAtItsSecondTurnChangingWithTheFirings) {
    World world;
    world.data.recordSpeech();  // the defeat is heard as it is shown
    auto run =
        world.data.run("key right enter enter enter\nwait 4.5\nscreen\ncolors\nmusic\n"
                       "key enter enter\nwait 1.8\nscreen\n"  // its own shot (the firing at 6 s comes after it)
                       "wait 2\ncolors\n"
                       "wait 1.2\nkey enter enter\nwait 1.5\nscreen\ncell 4 12\nstate\n"  // two firings later: colour 4
                       "wait 2.5\nscreen\nspeech\nkey x\nwait 1\n");
    EXPECT_TRUE(startsWith(run.row(1, 0), "☻>██████  ☼>████ "));
    EXPECT_EQ(run.lines("music ")[0], "music load midi\\debut.mid");
    auto music = run.music();
    EXPECT_EQ(std::vector<std::string>(music.begin() + 2, music.begin() + 4),
              (std::vector<std::string>{"music load midi\\boss1.mid", "music start"}));
    EXPECT_TRUE(startsWith(run.row(4, 1), " ☻      (──☼"));
    EXPECT_EQ(run.lines("cell "), std::vector<std::string>{"cell 4 12 15 4"});
    EXPECT_TRUE(startsWith(run.row(4, 2), " ☻      OOO☼"));
    EXPECT_EQ(run.field("monsterStrength"), "3");
    EXPECT_EQ(colorOf(run, 1, 5), "4");  // three units after its first turn
    EXPECT_EQ(colorOf(run, 1, 6), "f");
    EXPECT_EQ(run.row(1, -1).substr(9, 19), "GRILOU EST MORT....");
    EXPECT_EQ(run.lines("speech ").back(), "speech GRILOU EST MORT....");
    EXPECT_EQ(run.endLine(), "end defeat");
}

TEST(Boss, VictoryAndCredits) {
    World world;
    // Three random battles won on stage 2 bring attack + defence to 15, so
    // the ATTAQUER against the dragon gives level 2: two units a hit.
    std::string script = walkTo(2);
    for (int battle = 0; battle < 3; ++battle) {
        script += "wait 3.2\n";
        for (int k = 0; k < 4; ++k) script += exchange(2.6);
        script += "key left left right\n";
    }
    script += "key left left\n" + repeatedKey("left", 19) + repeatedKey("up", 4) +
              "key right enter enter enter\nwait 4.5\n" + "music\n" + exchange(2.6) + exchange(2.5) +
              "screen\ncolors\nstate\nmusic\nkey x\nwait 0.5\nscreen\ncolors\nkey esc a\nwait 0.5\nscreen\n"
              "key enter\nwait 0.5\n";
    auto run = world.data.run(script);
    EXPECT_EQ(run.field("level"), "2");
    EXPECT_EQ(run.field("battleOutcome"), "1");
    EXPECT_EQ(run.row(1, 0), "BRAVO ! TU AS GAGNE LE TERRBLE DIVODIRO" + std::string(41, ' '));
    auto music = run.music();
    auto victory = std::find(music.begin(), music.end(), "music load midi\\ga.mid");
    ASSERT_NE(victory, music.end());
    EXPECT_NE(*(victory - 1), "music stop");
    EXPECT_EQ(*(victory + 1), "music start");
    auto credits = run.screen(1);
    std::string bar;
    for (int i = 0; i < 80; ++i) bar += "█";
    struct Line {
        int row;
        std::string text;
        char color;
    };
    for (const Line& line : {Line{2, bar, 'c'},
                             {3, "JEUX CREE PAR Torvek", '9'},
                             {4, "", ' '},
                             {5, "IDEE:     Torvek", 'a'},
                             {6, "", ' '},
                             {7, "GRAPHISME: Torvek", 'b'},
                             {8, "", ' '},
                             {9, "MERCI D'AVOIR JOUE A GRILOU !", 'c'},
                             {10, bar, 'a'}}) {
        EXPECT_TRUE(startsWith(credits[static_cast<std::size_t>(line.row - 1)], line.text)) << line.row;

        if (line.color != ' ') {
            EXPECT_EQ(colorOf(run, line.row, 1)[0], line.color) << line.row;
        }
    }
    EXPECT_EQ(credits[21], std::string(61, ' ') + "╕ UN JEU DE Torvek ");
    EXPECT_EQ(credits[22], std::string(61, ' ') + std::string(18, '~') + " ");
    EXPECT_EQ(colorOf(run, 23, 62), "9");
    EXPECT_EQ(run.screen(2), credits);  // Esc and other keys do nothing
    // The victory song is still playing as the program ends.
    EXPECT_EQ(music.back(), "music start");
    EXPECT_EQ(run.endLine(), "end credits");
}

}  // namespace
}  // namespace grilou::test
