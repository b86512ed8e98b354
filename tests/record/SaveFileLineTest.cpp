// SPDX-License-Identifier: GPL-3.0-or-later
// The `savefile` line a recording carries its saved games in: what it
// accepts, what it refuses, and that every file the game could save goes
// through it unchanged; then the line played in the script mode.

#include <gtest/gtest.h>

#include "platform/files/MemoryOverlayFiles.h"
#include "platform/script/SaveFileLine.h"
#include "support/GameFixture.h"
#include "support/MemoryFiles.h"

namespace grilou {
namespace {

TEST(SaveFileLine, ReadsNamesAndBytesAndRefusesWhatTheGameCouldNotSave) {
    struct Case {
        std::string arguments;
        std::string name, bytes;  // empty name: refused
    };
    const Case cases[] = {
        {R"(a.grl "1 2\x0d\x0a")", "a.grl", "1 2\r\n"},
        {R"(Mon "Jeu".grl "\x22\x5c")", "Mon \"Jeu\".grl", "\"\\"},
        {"café.grl \"\" \t", "café.grl", ""},
        {R"(a.grl "\x4A\x4b")", "a.grl", "JK"},
        {R"(a.grl)", "", ""},
        {R"("x")", "", ""},
        {R"(a.grl "un"terminated")", "", ""},
        {R"(a.grl "raw\bslash")", "", ""},
        {R"(a.grl "\x4")", "", ""},
        {"a.grl \"tab\there\"", "", ""},
        {R"(a.txt "x")", "", ""},
        {R"(.grl "x")", "", ""},
        {R"(.hidden.grl "x")", "", ""},
        {R"(../up.grl "x")", "", ""},
        {R"(back\slash.grl "x")", "", ""},
        {"\xff.grl \"x\"", "", ""},          // not UTF-8
        {"\xe2\x82\xac.grl \"x\"", "", ""},  // € has no code page 437 character
        {"\xe2\x98\xba.grl \"x\"", "", ""},  // ☺ is a control character typed
        {std::string(252, 'n') + ".grl \"x\"", "", ""},
        {"a.grl \"" + std::string(kLargestCarriedSave + 1, 'x') + "\"", "", ""},
    };
    for (const auto& c : cases) {
        const SaveFileParse parse = parseSaveFileArguments(c.arguments);
        if (c.name.empty()) {
            EXPECT_FALSE(parse.file) << c.arguments.substr(0, 60);
            EXPECT_FALSE(parse.fault.empty()) << c.arguments.substr(0, 60);
        } else {
            ASSERT_TRUE(parse.file) << c.arguments << ": " << parse.fault;
            EXPECT_EQ(parse.file->name, c.name);
            EXPECT_EQ(parse.file->bytes, c.bytes);
        }
    }
}

TEST(SaveFileLine, EveryByteAndTheLongestNameGoThroughUnchanged) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
    for (const std::string& name : {std::string("Mon Jeu \"2\".grl"), std::string(251, 'n') + ".grl"}) {
        const std::string line = saveFileLine(name, bytes);
        ASSERT_EQ(line.rfind("savefile ", 0), 0u);
        const SaveFileParse parse = parseSaveFileArguments(line.substr(9));
        ASSERT_TRUE(parse.file) << parse.fault;
        EXPECT_EQ(parse.file->name, name);
        EXPECT_EQ(parse.file->bytes, bytes);
    }
}

// A savefile line puts the file into the saves folder before the game runs
// on, and a load finds it; on files that keep writes in memory, the folder
// below is never written.
TEST(SaveFileLine, PutsTheFileWhereTheGameLoadsIt) {
    test::GameFixture world;
    world.stage(1, test::walledRoom(20, 60));
    test::MemoryFiles disk = world.inMemory();
    const std::string save = (world.dir() / "LOIN.grl").string();
    disk.put(save, "old");
    MemoryOverlayFiles files(disk);
    const std::string script = "savefile LOIN.grl \"5 7 1 9 8 123 3 2 1 1 0 0 0 \\x0d\\x0a\"\n"
                               "key enter down enter\ntype LOIN\nkey enter\nwait 3\nstate\n";
    const test::ScriptResult run = world.runWith(files, script);
    EXPECT_EQ(run.field("money"), "123") << run.out << run.err;
    EXPECT_EQ(disk.bytesOf(save), "old");

    const test::ScriptResult refused = world.runWith(files, "# a bad line\nsavefile ../x.grl \"\"\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("script line 2: savefile needs a NAME.grl the game could save"), std::string::npos)
        << refused.err;
}

}  // namespace
}  // namespace grilou
