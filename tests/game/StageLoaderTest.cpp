// SPDX-License-Identifier: GPL-3.0-or-later
// The stage loader: line ends, long lines, long files, bytes it drops.

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/HostileFiles.h"
#include "support/MemoryFiles.h"

namespace grilou::test {
namespace {

std::string numberedLines(int count) {
    std::string bytes;
    for (int k = 1; k <= count; ++k) bytes += "line" + std::to_string(k) + "\r\n";
    return bytes;
}

// Stage 2 drawn through the stage prompt, so that no hero is drawn over it.
ScriptResult drawStage2(const std::string& bytes) {
    GameFixture data;
    data.stage(1, walledRoom(4, 8));
    data.stageBytes(2, bytes);
    return data.run("key p\ntype 2\nkey enter\nwait 0.2\nscreen\ncolors\ncursor\n");
}

TEST(StageLoader, SixteenLinesInLightGreen) {
    auto run = drawStage2(numberedLines(16));
    EXPECT_EQ(run.row(16).substr(0, 6), "line16");
    EXPECT_EQ(run.row(17), std::string(80, ' '));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 17 1"});
    auto colors = run.out.substr(run.out.find("colors\n") + 7);
    EXPECT_EQ(colors.substr(0, 5), "aaaaa");
}

TEST(StageLoader, OnlyTheFirst80CharactersOfALine) {
    auto run = drawStage2(std::string(100, '#') + "\r\nnext\r\n");
    EXPECT_EQ(run.row(1), std::string(80, '#'));
    EXPECT_EQ(run.row(2).substr(0, 4), "next");
}

TEST(StageLoader, ThirtyLinesScrollOnce) {
    auto run = drawStage2(numberedLines(30));
    EXPECT_EQ(run.row(1).substr(0, 5), "line2");
    EXPECT_EQ(run.row(23).substr(0, 6), "line24");
    EXPECT_EQ(run.row(24), std::string(80, ' '));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 24 1"});
}

TEST(StageLoader, LineEndsAndDroppedBytes) {
    // A lone LF stays in the line and acts as a line end on screen; a lone CR
    // ends a line; bytes 0 are dropped; the end-of-file mark ends the file.
    auto run = drawStage2(std::string("ab\ncd\r\nef\rg\0h\r\n\x1aunread\r\n", 24));
    EXPECT_EQ(run.row(1).substr(0, 2), "ab");
    EXPECT_EQ(run.row(2).substr(0, 3), "cd ");
    EXPECT_EQ(run.row(3).substr(0, 3), "ef ");
    EXPECT_EQ(run.row(4).substr(0, 3), "gh ");
    EXPECT_EQ(run.row(5), std::string(80, ' '));
}

TEST(StageLoader, HostileFilesDrawWithoutHarm) {
    std::string binary;
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 37) % 256);
    for (const std::string& bytes : {binary, std::string(100000, 'x'), numberedLines(10000)}) {
        auto run = drawStage2(bytes);
        EXPECT_EQ(run.screen().size(), 25u);
        EXPECT_EQ(run.status, 0);
    }
}

// Whatever stands where a stage file should be: refused with the fault's
// fatal message, or drawn from what can be read, never a hang or a crash.
TEST(StageLoader, HostileFiles) {
    struct Case {
        Hostile kind;
        const char* end;  // the last answer, or "" when the game plays on
        bool blankScreen;
    };
    const Case cases[] = {{Hostile::Folder, "end fatal Accès refusé", false},
                          {Hostile::Pipe, "end fatal Erreur d'entrée/sortie", false},
                          {Hostile::ZeroDevice, "end fatal Erreur d'entrée/sortie", false},
                          {Hostile::Empty, "", true},
                          {Hostile::Huge, "", true},  // bytes 0 only, which are dropped
                          {Hostile::Binary, "", false}};
    for (const auto& c : cases) {
        GameFixture data;
        data.stage(1, walledRoom(4, 8));
        makeHostile(data.dir() / "stages" / "st2.ach", c.kind);
        auto run = data.run("key p\ntype 2\nkey enter\nwait 0.2\nscreen\nkey x\nwait 0.2\n");
        EXPECT_EQ(run.endLine(), *c.end ? c.end : "end script") << hostileName(c.kind);
        EXPECT_EQ(run.status, *c.end ? 1 : 0) << hostileName(c.kind);
        if (c.blankScreen) {
            EXPECT_EQ(run.row(1), std::string(80, ' ')) << hostileName(c.kind);
        }
    }
}

// The loader reads no further than the end of its 24th line (the pieces of
// one byte show exactly how far it went).
TEST(StageLoader, ReadsNoFurtherThanWhatItDraws) {
    GameFixture data;
    data.stage(1, walledRoom(4, 8));
    data.stageBytes(2, numberedLines(1000));
    MemoryFiles files = data.inMemory();
    files.pieceSize = 1;
    auto run = data.runWith(files, "wait 0.2\n");
    const std::size_t stage1 = files.bytesRead;
    data.runWith(files, "key p\ntype 2\nkey enter\nwait 0.2\n");
    EXPECT_EQ(files.bytesRead - 2 * stage1, numberedLines(24).size() - 1);  // all but the last LF
}

TEST(StageLoader, MissingStageFolderIsFatal) {
    GameFixture data;
    std::filesystem::remove_all(data.dir() / "stages");
    auto run = data.run("key x\n");
    EXPECT_EQ(run.endLine(), "end fatal Chemin d'accès introuvable");
}

}  // namespace
}  // namespace grilou::test
