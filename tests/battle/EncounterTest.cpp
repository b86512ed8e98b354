// SPDX-License-Identifier: GPL-3.0-or-later
// Random encounters: the periodic event's handler on forest and
// encounter-free stages, played through the script mode.

#include <gtest/gtest.h>

#include "World.h"

namespace grilou::test {
namespace {

// The seconds become script text through std::to_string, which writes six decimals, so kPeriod
// goes into the script as about 3.02 s, accurate enough for the 0.1 s margins used below.
std::string waitText(double seconds) { return "wait " + std::to_string(seconds) + "\n"; }

TEST(Encounters, AForestStageOpensABattleAtTheFirstFiring) {
    World world;
    // walkTo lets no time pass, so the waits of about 2.92 s and 0.2 s put the first two screens
    // before the firing and the third just after it.
    auto run = world.data.run(walkTo(2) + "screen\nmusic\n" + waitText(kPeriod - 0.1) + "screen\n" + waitText(0.2) +
                              "screen\ncolors\nstate\nmusic\n");
    EXPECT_EQ(run.screen(0), run.screen(1));  // nothing yet just before the period
    EXPECT_TRUE(startsWith(run.row(6, 1), "█ ☻ "));
    EXPECT_TRUE(startsWith(run.row(1, 2), "☻>██████  a>████ "));
    EXPECT_TRUE(startsWith(run.row(8, 2), " █ ►ATTAQUER █ "));
    EXPECT_EQ(run.field("monsterColor"), "1");
    EXPECT_EQ(run.field("monsterStrength"), "1");
    auto music = run.music();
    EXPECT_EQ(std::vector<std::string>(music.end() - 3, music.end()),
              (std::vector<std::string>{"music stop", "music load midi\\battle.mid", "music start"}));
}

TEST(Encounters, AFiringDuringTheStagePromptWaitsUntilAfterEnter) {
    World world;
    // The prompt is opened before the firing and held for a full second beyond it, so the firing
    // falls while the entry is still unfinished. Only 0.1 s follows Enter, far less than a new
    // period, so a battle seen then must come from the firing that waited.
    auto run = world.data.run(walkTo(2) + "music\nkey p\ntype 5\n" + waitText(kPeriod + 1) +
                              "screen\nmusic\nkey enter\nwait 0.1\nscreen\nmusic\n");
    // Well past the firing the prompt is still open, with what was typed.
    EXPECT_TRUE(startsWith(run.row(6, 0), "█ stage? 5 ")) << run.row(6, 0);
    // The 11 is the length of "end screen" with its line end, so promptEnd is where the next music
    // answer begins. An answer that begins with its own end line lists no command.
    const auto promptEnd = run.out.find("end screen\n") + 11;
    EXPECT_EQ(run.out.substr(promptEnd, 10), "end music\n");  // no battle song yet
    // The battle opens as soon as the entry is done.
    EXPECT_TRUE(startsWith(run.row(1, 1), "☻>██████  a>████ ")) << run.row(1, 1);
    auto music = run.music();
    EXPECT_EQ(std::vector<std::string>(music.end() - 3, music.end()),
              (std::vector<std::string>{"music stop", "music load midi\\battle.mid", "music start"}));
}

TEST(Encounters, EncounterFreeStagesOnlyPrepareTheMonster) {
    struct Case {
        std::string reach;
        int stage;
    };
    // Stage 100 is reached by stepping up from the start cell through the house door, the others
    // through the side exits. The 0.2 s spent at the door still leaves only one firing within the
    // whole script.
    for (const Case& c :
         {Case{"", 1}, {walkTo(10), 10}, {walkTo(11), 11}, {walkTo(18), 18}, {"key up\nwait 0.2\n", 100}}) {
        World world;
        // One screen and state are read before the firing and one after it. Equal screens show
        // that no battle opened, while the monster fields of the later state show that the handler
        // still ran.
        auto run = world.data.run(c.reach + "screen\nstate\n" + waitText(kPeriod + 0.1) + "screen\nstate\n");
        EXPECT_EQ(run.field("stage"), std::to_string(c.stage));
        EXPECT_EQ(run.screen(0), run.screen(1)) << c.stage;
        EXPECT_EQ(run.field("monsterColor"), "1") << c.stage;
        EXPECT_EQ(run.field("monsterGlyph"), "97") << c.stage;
        EXPECT_EQ(run.field("monsterShot"), "\"OOO\"") << c.stage;
        EXPECT_EQ(run.field("monsterShot", 0), "\"\"") << c.stage;
    }
}

TEST(Encounters, MonsterCharactersAndColoursFiringByFiring) {
    // The drawn values of the fixed sequence: 155, 117, 127, 63, 66, ...
    World world;
    // The leading 0.1 s places each state just after a firing instead of on its edge: the k-th is
    // read at k periods plus 0.1 s.
    std::string script = waitText(0.1);
    for (int k = 1; k <= 14; ++k) script += waitText(kPeriod) + "state\n";
    auto run = world.data.run(script);
    // The drawn 155 and 63 both end as 97, 117 and 127 are kept, and 66 becomes 200. Five glyphs
    // are listed, so the loop stops comparing them after the fifth firing but follows the colour
    // through all fourteen.
    const char* glyphs[] = {"97", "117", "127", "97", "200"};
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(run.field("monsterColor", k), std::to_string(k + 1)) << "firing " << k + 1;
        if (k < 5) {
            EXPECT_EQ(run.field("monsterGlyph", k), glyphs[k]) << "firing " << k + 1;
        }
    }
}

TEST(Encounters, TheFifteenthFiringHandsColourOneToTheBattle) {
    World world;
    std::string script = waitText(0.1);
    for (int k = 1; k <= 14; ++k) script += waitText(kPeriod);
    // The hero stays on stage 1 for fourteen firings, so no battle interrupts the count, and meets
    // the fifteenth on stage 2. There the colour starts again at 1 instead of going to 15.
    script += "state\n" + walkTo(2) + waitText(kPeriod + 0.1) + "state\ncell 4 12\ncell 1 11\n";
    auto run = world.data.run(script);
    EXPECT_EQ(run.field("monsterColor", 0), "14");
    EXPECT_EQ(run.field("monsterColor"), "1");
    // A cell answer gives row, column, character code and colour. Both places where the battle
    // draws the monster, its figure and its mark before the strength bar, must show the same glyph
    // in the colour held by the state.
    EXPECT_EQ(run.lines("cell "), (std::vector<std::string>{"cell 4 12 82 1", "cell 1 11 82 1"}));
}

}  // namespace
}  // namespace grilou::test
