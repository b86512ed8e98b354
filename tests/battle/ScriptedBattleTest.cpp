// SPDX-License-Identifier: GPL-3.0-or-later
// Whole battles played through the script mode: a win on a forest stage, a
// defeat above stage 11 with the defeat picture, and Esc during a throw.

#include <gtest/gtest.h>

#include "World.h"

namespace grilou::test {
namespace {

// The colours of one row of the last "colors" answer.
std::string colorRow(const ScriptResult& run, int row) {
    const auto found = run.out.rfind("\ncolors\n");
    const std::size_t at = found == std::string::npos ? 0 : found + 1;
    return run.out.substr(at + 7 + static_cast<std::size_t>(row - 1) * 81, 80);
}

// The rows of the first or the last "colors" answer, and a digit of one as a number.
std::vector<std::string> colorsAnswer(const ScriptResult& run, bool last) {
    std::vector<std::string> rows;
    const std::string all = "\n" + run.out;  // an answer may open the output
    std::size_t at = (last ? all.rfind("\ncolors\n") : all.find("\ncolors\n")) + 7;
    for (std::size_t end = run.out.find('\n', at); run.out.compare(at, 10, "end colors") != 0;
         at = end + 1, end = run.out.find('\n', at))
        rows.push_back(run.out.substr(at, end - at));
    return rows;
}
std::string colorOf(char digit) { return std::to_string(std::stoi(std::string(1, digit), nullptr, 16)); }

std::string afterLastMusicCommand(const ScriptResult& run) { return run.out.substr(run.out.rfind("end music\n") + 10); }

TEST(ScriptedBattle, LevelOneOnStageFiveWinsWithFourHits) {
    World world;
    std::string script = walkTo(5) + "wait 3.1\nmusic\n";
    for (int k = 0; k < 3; ++k) script += exchange();
    script += "colors\nscreen\n" + exchange() + "screen\nstate\ncursor\nmusic\nwait 10\nscreen\n";
    auto run = world.data.run(script);
    // After three exchanges: three units lost on each side.
    EXPECT_EQ(colorRow(run, 1).substr(0, 16), "ff444fffff1f444f");
    EXPECT_TRUE(startsWith(run.row(1, 0), "☻>██████  a>████ "));
    // The stage is back with the hero where he stood, and the cursor on him.
    EXPECT_TRUE(startsWith(run.row(6, 1), "█ ☻ "));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 6 3"});
    EXPECT_EQ(run.field("money"), "41");
    EXPECT_EQ(run.field("attack"), "3");  // the winning blow keeps its growth
    EXPECT_EQ(run.field("defense"), "6");
    EXPECT_EQ(run.field("level"), "1");
    EXPECT_EQ(run.field("battleOutcome"), "1");
    EXPECT_EQ(run.field("stage"), "5");
    auto music = run.music();
    EXPECT_EQ(std::vector<std::string>(music.end() - 3, music.end()),
              (std::vector<std::string>{"music stop", "music load midi\\foret.mid", "music start"}));
    // One battle per arming: nothing more while the hero stays.
    EXPECT_EQ(run.screen(-1), run.screen(-2));
}

TEST(ScriptedBattle, LevelOneAboveStageElevenLosesAtTheThirdTurn) {
    World world;
    // A 3 x 2 picture with pixels 1 to 6.
    world.data.picture(std::string("\xFD\0\0\0\0\x0A\0\x18\0\x02\0\x01\x02\x03\x04\x05\x06", 17));
    std::string script = walkTo(12) + "wait 3.1\n" + exchange() + exchange() + "colors\nmusic\n" + exchange(1.5) +
                         "screen\n" + "wait 2.5\nscreen\ncolors\ncell 1 10\ncell 25 80\npixels\n";
    for (auto [x, y] : {std::pair{120, 50}, {122, 51}, {121, 51}, {123, 50}, {120, 52}, {119, 50}})
        script += "pixel " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script += "music\nkey left\nwait 1\n";
    auto run = world.data.run(script);
    // Every hit adds level - 1 = 0; strength 2 takes two units a turn.
    EXPECT_EQ(colorsAnswer(run, false)[0].substr(0, 16), "ff4444ffff1fffff");
    EXPECT_EQ(run.screen(0).size(), 25u);
    EXPECT_EQ(run.row(1, -1), std::string(9, ' ') + "GRILOU EST MORT...." + std::string(12, ' '));
    EXPECT_EQ(run.out.find("screen picture"), run.out.rfind("screen picture"));
    // The picture screen's colours fill the 80 columns, each of its 40 cells
    // twice, and its cells are read by those columns too.
    const std::vector<std::string> colors = colorsAnswer(run, true);
    ASSERT_EQ(colors.size(), 25u);
    for (const std::string& row : colors) EXPECT_EQ(row.size(), 80u) << row;
    const std::vector<std::string> cells = run.lines("cell ");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].substr(cells[0].rfind(' ') + 1), colorOf(colors[0][9]));
    EXPECT_EQ(cells[1].substr(cells[1].rfind(' ') + 1), colorOf(colors[24][79]));
    EXPECT_EQ(run.lines("pixel "), (std::vector<std::string>{"pixel 120 50 1", "pixel 122 51 6", "pixel 121 51 5",
                                                             "pixel 123 50 0", "pixel 120 52 0", "pixel 119 50 0"}));
    auto box = run.lines("pixels ");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_TRUE(startsWith(box[0].substr(box[0].find(' ', 7)), " 72 0 ")) << box[0];
    EXPECT_NE(box[0].find(" 51"), std::string::npos) << box[0];
    // The defeat song starts without a stop, and the program ends without one.
    auto music = run.music();
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music[music.size() - 2], "music load midi\\perdu.mid");
    EXPECT_EQ(music[music.size() - 1], "music start");
    EXPECT_EQ(afterLastMusicCommand(run), "end defeat\n");
}

TEST(ScriptedBattle, APictureThatDoesNotFitIsAFaultAtTheDefeat) {
    World world;
    std::string wide("\xFD\0\0\0\0\x4E\x01\x50\x0A\x01\0", 11);  // 330 x 1
    world.data.picture(wide + std::string(330, '\x07'));
    auto run = world.data.run(walkTo(12) + "wait 3.1\n" + exchange() + exchange() + exchange(4) + "key x\nwait 1\n");
    EXPECT_EQ(run.endLine(), "end fatal Appel de fonction interdit");
}

TEST(ScriptedBattle, EscDuringTheThrowEndsAtOnce) {
    World world;
    auto run = world.data.run(walkTo(5) + "wait 3.1\nkey enter enter\nwait 0.25\nmusic\nkey esc\nwait 1\nscreen\n");
    EXPECT_EQ(afterLastMusicCommand(run), "end menu\n");
}

}  // namespace
}  // namespace grilou::test
