// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the main loop's keys and the end of the game, played through the script mode.

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/HostileFiles.h"

namespace grilou::test {
namespace {

// Plays short scripts on a small set of data files and compares what comes back: screen rows,
// state fields, music lines, the closing "end" line and the exit status. The fixture lays down
// stage 1, where the game starts, and stage 10, which the stage prompt reaches by number;
// googletest builds it anew for each test, so files changed in one test never reach the next. Rows
// and columns count from 1, and a screen row is 80 characters wide. Tests that remove files, or
// need stage 1 absent, build a GameFixture of their own.
struct StartUp : ::testing::Test {
    GameFixture data;
    StartUp() {
        data.stage(1, walledRoom(6, 10, {{3, 6, "☺"}}));
        data.stage(10, walledRoom(9, 20, {{7, 8, "b"}}));
    }
};

TEST_F(StartUp, FirstScreenAndState) {
    auto run = data.run("screen\ncolors\ncursor\nstate\nmusic\n");
    EXPECT_EQ(run.row(1).substr(0, 30), "██████████");  // UTF-8: 10 glyphs of 3 bytes
    // The room is 10 cells wide, so 70 blanks fill the row to 80; the hero is the fourth glyph,
    // which agrees with heroCol 4 and the cursor below.
    EXPECT_EQ(run.row(2), "█  ☻     █" + std::string(70, ' '));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
    // The map is light green, the hero white.
    auto colors = run.out.substr(run.out.find("colors\n") + 7);
    // A row of colors is 80 letters and a line end, so row 2 starts at offset 81; the "f" at index
    // 3 is column 4, the hero's cell.
    EXPECT_EQ(colors.substr(81, 10), "aaafaaaaaa");
    for (auto [field, value] : {std::pair{"heroRow", "2"},
                                {"heroCol", "4"},
                                {"stage", "1"},
                                {"attack", "1"},
                                {"defense", "5"},
                                {"level", "1"},
                                {"money", "1"},
                                {"potions", "0"},
                                {"ethers", "0"},
                                {"firstWeaponOwned", "\"true\""},
                                {"bowOwned", "\"false\""},
                                {"swordOwned", "\"false\""},
                                {"fireMagicOwned", "\"\""},
                                {"midiLoaded", "-1"}})
        EXPECT_EQ(run.field(field), value) << field;
    // The whole list is compared, so a second load or start would fail too.
    EXPECT_EQ(run.music(), (std::vector<std::string>{"music load midi\\debut.mid", "music start"}));
    EXPECT_EQ(run.endLine(), "end script");
}

TEST_F(StartUp, MoneyKeyChangesNothingOnScreen) {
    auto run = data.run("screen\nkey m m m M\nwait 0.2\nscreen\nstate\n");
    // The money starts at 1, so the four presses add 600 in all.
    EXPECT_EQ(run.field("money"), "601");
    EXPECT_EQ(run.screen(0), run.screen(1));
}

TEST_F(StartUp, StagePromptDrawsTheStageWithoutTheHero) {
    auto run = data.run("key p\ntype 10\nkey enter\nwait 0.2\nscreen\nstate\ncursor\nmusic\n");
    // The wall glyph takes 3 bytes, the six blanks and the "b" 7 more, which puts the "b" in
    // column 8 where the fixture placed it.
    EXPECT_EQ(run.row(7).substr(0, 3 + 7), "█      b");
    EXPECT_EQ(run.screen().size(), 25u);
    EXPECT_EQ(run.out.find("☻", run.out.find("screen text")), std::string::npos);
    // The prompt draws stage 10 but the game stays in stage 1, and the music list below shows no
    // new load.
    EXPECT_EQ(run.field("stage"), "1");
    // Nine lines were drawn, so the cursor waits at the start of the tenth row.
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 10 1"});
    EXPECT_EQ(run.music(), (std::vector<std::string>{"music load midi\\debut.mid", "music start"}));
}

TEST_F(StartUp, StagePromptWithoutAFileLeavesAnEmptyScreen) {
    for (const char* entry : {"7.5", "20", "0", "abc\r5x\r101"}) {
        auto run = data.run(std::string("key p\ntype ") + entry + "\nkey enter\nwait 0.2\nscreen\n");
        // The script still gets its screen, all blank, whereas a missing stage 1 at start-up ends
        // the run as fatal.
        for (const auto& row : run.screen()) EXPECT_EQ(row, std::string(80, ' ')) << entry;
    }
}

TEST_F(StartUp, EscStopsTheMusicAndEnds) {
    auto run = data.run("music\nkey esc\nwait 1\nscreen\n");
    // Skipping 10 characters passes "end music" and its line end. Nothing may follow the two last
    // lines, so the wait and the screen after esc must go unanswered.
    EXPECT_EQ(run.out.substr(run.out.find("end music") + 10), "music stop\nend esc\n");
    EXPECT_EQ(run.status, 0);
}

TEST_F(StartUp, MissingStageFileIsFatal) {
    GameFixture empty;
    auto run = empty.run("wait 1\nkey x\n");
    EXPECT_EQ(run.endLine(), "end fatal Fichier non trouvé");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("end fatal"), std::string::npos);
}

// The same fault gives the same message whichever data file meets it.
TEST_F(StartUp, MissingFoldersAndFilesGiveOneMessageEach) {
    struct Case {
        const char* removed;
        const char* end;
    };
    for (const Case& c :
         {Case{"img", "end fatal Chemin d'accès introuvable"}, Case{"img/perdu.bsv", "end fatal Fichier non trouvé"},
          Case{"stages", "end fatal Chemin d'accès introuvable"},
          Case{"stages/st1.ach", "end fatal Fichier non trouvé"}}) {
        // Each case removes something from disk, so it needs a complete set of files of its own.
        GameFixture fresh;
        fresh.stage(1, walledRoom(6, 10));
        std::filesystem::remove_all(fresh.dir() / c.removed);
        EXPECT_EQ(fresh.run("key x\n").endLine(), c.end) << c.removed;
    }
}

// Whatever stands where the defeat picture should be: refused with the
// fault's fatal message at start-up, or loaded from what can be read (and
// then never drawn when it holds no whole picture).
TEST_F(StartUp, HostilePictureFiles) {
    struct Case {
        Hostile kind;
        const char* end;
    };
    const Case cases[] = {{Hostile::Folder, "end fatal Accès refusé"},
                          {Hostile::Pipe, "end fatal Erreur d'entrée/sortie"},
                          {Hostile::ZeroDevice, "end fatal Erreur d'entrée/sortie"},
                          {Hostile::Empty, "end script"},
                          {Hostile::Huge, "end script"},
                          {Hostile::Binary, "end script"}};
    for (const auto& c : cases) {
        // One fixture serves the whole loop, so each kind has to take the place of the one before
        // it.
        makeHostile(data.dir() / "img" / "perdu.bsv", c.kind);
        auto run = data.run("state\nkey x\nwait 0.2\n");
        EXPECT_EQ(run.endLine(), c.end) << hostileName(c.kind);
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        if (c.end == std::string("end script")) {
            EXPECT_EQ(run.field("stage"), "1") << hostileName(c.kind);
        }
    }
}

TEST_F(StartUp, BadScriptLinesStopWithStatus2) {
    for (const char* script : {"jump\n", "key nothing\n", "wait soon\n", "cell 0 5\n", "pixel 320 0\n"}) {
        auto run = data.run(std::string("# comment\n\n") + script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    }
}

// Lines made of white space only are blank, whatever the white space; waits
// take 0 to 10000000 seconds written as plain decimals, and anything else,
// including numbers too long for a double, is a bad line.
TEST_F(StartUp, BlankLinesAndWaitBounds) {
    struct Case {
        std::string line;
        int status;
    };
    // The limit itself passes, with or without decimals, and 10000000.01 is refused. The last two
    // lines go past a double at both ends: 400 nines exceed its largest value, about 1.8e308, and
    // 330 zeros before the 1 make 1e-331, under its smallest, about 4.9e-324.
    const Case cases[] = {
        {"\v", 0},
        {"\f", 0},
        {"\r\r", 0},
        {" \t\v\f\r ", 0},
        {"\vscreen\f", 0},
        {"wait 0", 0},
        {"wait 10000000", 0},
        {"wait 10000000.000", 0},
        {"wait 0.05", 0},
        {"wait 10000000.01", 2},
        {"wait 99999999", 2},
        {"wait -1", 2},
        {"wait 1e7", 2},
        {"wait inf", 2},
        {"wait .", 2},
        {"wait 1.2.3", 2},
        {"wait " + std::string(400, '9'), 2},
        {"wait 0." + std::string(330, '0') + "1", 2},
    };
    for (const auto& [line, status] : cases) {
        auto run = data.run("screen\n" + line + "\nscreen\n");
        // The label is cut to 40 characters because of the 400-digit cases, and printed with
        // escapes so that white space shows.
        SCOPED_TRACE(::testing::PrintToString(line.substr(0, 40)));
        EXPECT_EQ(run.status, status) << run.err;
        if (status == 0) {
            EXPECT_EQ(run.endLine(), "end script");
            EXPECT_TRUE(run.err.empty()) << run.err;
        } else {
            EXPECT_NE(run.err.find("script line 2: wait"), std::string::npos) << run.err;
        }
    }
}

}  // namespace
}  // namespace grilou::test
