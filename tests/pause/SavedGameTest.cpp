// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading played through the script mode: the file written, the
// state brought back, and every failure leaving the game as it was.

#include <gtest/gtest.h>

#include <functional>

#include "pause/PauseScripts.h"
#include "pause/PauseTestFiles.h"
#include "support/HostileFiles.h"
#include "support/MemoryFiles.h"

namespace grilou::test {
namespace {

// Plays whole saves and loads from script text, then checks the screens, the state and the bytes
// left in the folder. A script is a string of commands, and saveAs and loadFrom return pieces of
// one, so that steps are joined with +. The commands screen and state each record a dump, which
// the checks pick by its index, counted from 0 in script order. Most tests work on real files in
// data.dir(); the refused writes use an in-memory copy, where faults can be switched on.
const std::string kStartLine = " 2  4  1  1  5  1  1  0  0  1  0  0  0 \r\n";

// GoogleTest builds a new fixture for each test, so the data folder and the files put into it
// belong to one test, while several runs inside that test share them.
struct SavedGames : ::testing::Test, PauseWorld {};

TEST_F(SavedGames, SaveAtTheStartWritesTheFortyOneBytesAndRedrawsTheStage) {
    // Three screens are taken: 0 before the pause menu opens, 1 while the saving message shows,
    // and 2 after the wait, when the stage must look as it did at first.
    auto run =
        data.run("screen\nmusic\nkey enter enter\ntype debut\nkey enter\nscreen\nwait 2\nscreen\ncursor\nmusic\n");
    EXPECT_EQ(fileBytes(data.dir() / "debut.grl"), kStartLine);
    // The message is 13 characters long, and 67 blanks fill the row to 80 columns, so leftovers of
    // the name prompt would fail the check.
    EXPECT_EQ(run.row(17, 1), "SAUVEGARDE..." + std::string(67, ' '));
    EXPECT_EQ(run.screen(2), run.screen(0));
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"});
    // The stage song starts again from its beginning.
    EXPECT_EQ(run.music(), (std::vector<std::string>{"music load midi\\debut.mid", "music start",
                                                     "music load midi\\debut.mid", "music start"}));
}

TEST_F(SavedGames, SavingTwiceKeepsTheSecondState) {
    // The m key raises the money from 1 to 201 between the two saves, so the file shows which
    // state it holds. The second line is also two bytes longer than the first.
    data.run(saveAs("deux") + "key m\nwait 0.2\n" + saveAs("deux"));
    EXPECT_EQ(fileBytes(data.dir() / "deux.grl"), " 2  4  1  1  5  201  1  0  0  1  0  0  0 \r\n");
}

TEST_F(SavedGames, SaveThenLoadGivesBackTheState) {
    // State 0 is taken right after saving, state 1 after more money and a step left, and state 2
    // after loading. The second must differ from the first, or the load would have nothing to
    // undo.
    auto run = data.run("key right right m\nwait 0.2\n" + saveAs("ici") + "state\nkey m left\nwait 0.2\nstate\n" +
                        loadFrom("ici") + "state\ncursor\n");
    // The stored cell is the one the last step started from: it is brought
    // up to date only at the next arrow key.
    EXPECT_EQ(heroFields(run, 0)[1], "heroCol 5");
    // Money is entry 6 of the state dump but field 5 of the saved line; the two orders are not
    // interchangeable.
    EXPECT_EQ(heroFields(run, 0)[6], "money 201");
    EXPECT_NE(heroFields(run, 1), heroFields(run, 0));
    EXPECT_EQ(heroFields(run, 2), heroFields(run, 0));
    // The hero comes back on the stored cell, column 5, although two steps right from column 4 had
    // taken him to column 6 when he saved.
    EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 5"});
}

TEST_F(SavedGames, LoadingThenSavingGivesBackEveryFieldOfTheFile) {
    // Neighbouring numbers differ, so two fields swapped in reading and swapped back in writing
    // still show in the state checks below. The sword's 0 survives the round trip because a new
    // game does not own the sword either.
    const std::string line = " 4  7  2 -3  12  4567  9  3  2  1  1  0  1 \r\n";
    putFile(data.dir() / "tout.grl", line);
    auto run = data.run(loadFrom("tout") + "state\nmusic\n" + saveAs("copie"));
    EXPECT_EQ(fileBytes(data.dir() / "copie.grl"), line);
    // The first entry spells out std::pair because the list's type is deduced from it; the bare
    // braces after it then convert to that type.
    for (auto [name, value] : {std::pair{"heroRow", "4"},
                               {"heroCol", "7"},
                               {"stage", "2"},
                               {"attack", "-3"},
                               {"defense", "12"},
                               {"money", "4567"},
                               {"level", "9"},
                               {"potions", "3"},
                               {"ethers", "2"},
                               {"bowOwned", "\"true\""},
                               {"swordOwned", "\"false\""},
                               {"fireMagicOwned", "\"true\""}})
        EXPECT_EQ(run.field(name, 0), value) << name;
    auto music = run.music();
    EXPECT_NE(std::find(music.begin(), music.end(), "music load midi\\foret.mid"), music.end());
}

TEST_F(SavedGames, FlagsOfZeroOrTwoKeepWhatTheHeroOwns) {
    putFile(data.dir() / "tout.grl", " 2  4  1  1  5  1  1  0  0  1  1  1  1 \r\n");
    putFile(data.dir() / "rien.grl", " 2  4  1  1  5  1  1  0  0  0  2  0  2 \r\n");
    // The order matters. The first load of "rien" meets the flags of a new game and leaves them as
    // they are, with the fire magic still an empty text. "tout" then grants all four, and the
    // second "rien" must not take them back.
    auto run = data.run(loadFrom("rien") + "state\n" + loadFrom("tout") + loadFrom("rien") + "state\n");
    EXPECT_EQ(run.field("firstWeaponOwned", 0), "\"true\"");
    EXPECT_EQ(run.field("bowOwned", 0), "\"false\"");
    EXPECT_EQ(run.field("fireMagicOwned", 0), "\"\"");
    for (const char* flag : {"firstWeaponOwned", "bowOwned", "swordOwned", "fireMagicOwned"})
        EXPECT_EQ(run.field(flag, 1), "\"true\"") << flag;
}

TEST_F(SavedGames, NumbersOverSeveralLinesOrWithCommasLoadAlike) {
    putFile(data.dir() / "ligne.grl", " 3  5  1  2  6  7  8  1  1  1  0  1  0 \r\n");
    putFile(data.dir() / "lignes.grl", "3\r\n5 1\r\n\r\n2 6 7\r\n8\r\n1\r\n1\r\n1 0 1 0\r\n");
    putFile(data.dir() / "virgules.grl", "3,5,1,2,6,7,8,1,1,1,0,1,0,99,trailing text\r\n");
    // Each name is loaded in a run of its own, so a layout that failed to load would leave the
    // state of a new game and not that of the file before it.
    std::vector<std::vector<std::string>> loaded;
    for (const char* name : {"ligne", "lignes", "virgules"})
        loaded.push_back(heroFields(data.run(loadFrom(name) + "state\n")));
    // A new game has the hero on row 2, so row 3 proves that the file was really loaded; without
    // this, three failed loads would agree with each other and pass.
    EXPECT_EQ(loaded[0][0], "heroRow 3");
    EXPECT_EQ(loaded[1], loaded[0]);
    EXPECT_EQ(loaded[2], loaded[0]);
}

// A save or load that fails shows the message on row 17 in place of the
// prompt, waits for one key (which goes nowhere else), and play goes on with
// the screen and the state exactly as before.
struct Failure {
    const char* what;
    std::string script;
    const char* message;
};

TEST_F(SavedGames, FailuresLeaveTheGameAsItWas) {
    // A regular file where a path would need a folder. It must still hold its text at the end.
    putFile(data.dir() / "plain", "not a folder");
    putFile(data.dir() / "court.grl", " 2  4  1  1  5  1  1  0  0  1  0  0 \r\n");
    putFile(data.dir() / "horsjeu.grl", " 0  4  1  1  5  1  1  0  0  1  0  0  0 \r\n");
    // This file and the next two ask for stage 2, so a load that stored some fields before
    // refusing the rest would show up in the state comparison.
    putFile(data.dir() / "colonne.grl", " 2  81  2  1  5  1  1  0  0  1  0  0  0 \r\n");
    putFile(data.dir() / "infini.grl", " 2  4  2  1  5  1e99  1  0  0  1  0  0  0 \r\n");
    putFile(data.dir() / "texte.grl", " 2  4  2  1  5  beaucoup  1  0  0  1  0  0  0 \r\n");
    // One message serves four cases, whether the part before the separator is missing, is a
    // regular file or is the parent folder: what counts is the separator in the name, not what
    // lies on the disk.
    const char* const kSlashRefused = "Nom refusé : pas de / ni de \\ dans un nom";
    // The scripts stop at the key that confirms the name; the loop adds what follows. A name made
    // of blanks is treated like an empty one.
    const Failure failures[] = {
        {"missing save", "key enter down enter\ntype nulle\nkey enter\n", "Fichier non trouvé"},
        {"load from a folder", "key enter down enter\ntype ailleurs/x\nkey enter\n", kSlashRefused},
        {"save to a folder", "key enter enter\ntype ailleurs/x\nkey enter\n", kSlashRefused},
        {"save under a file", "key enter enter\ntype plain/x\nkey enter\n", kSlashRefused},
        {"save out of the folder", "key enter enter\ntype ..\\x\nkey enter\n", kSlashRefused},
        {"hidden save", "key enter enter\ntype .cache\nkey enter\n", "Nom refusé : pas de point au début"},
        {"short file", "key enter down enter\ntype court\nkey enter\n", "Entrée hors des limites du fichier"},
        {"row off screen", "key enter down enter\ntype horsjeu\nkey enter\n", "Entrée hors des limites du fichier"},
        {"column off screen", "key enter down enter\ntype colonne\nkey enter\n", "Entrée hors des limites du fichier"},
        {"not finite", "key enter down enter\ntype infini\nkey enter\n", "Entrée hors des limites du fichier"},
        {"not a number", "key enter down enter\ntype texte\nkey enter\n", "Entrée hors des limites du fichier"},
        {"empty save name", "key enter enter\ntype    \nkey enter\n", "Nom vide : tapez un nom de partie"},
        {"empty load name", "key enter down enter\nkey enter\n", "Nom vide : tapez un nom de partie"},
        {"tab in name", "key enter enter\ntype a\nkey tab\ntype b\nkey enter\n", "Nom refusé : caractère de contrôle"},
    };
    const auto before = data.run("screen\nstate\n");
    for (const auto& f : failures) {
        // The message has to outlast the five seconds, for it goes away with a key and not with
        // time. The m is that key: had it reached the game as well, the money would be 201 instead
        // of 1 and the state check would fail.
        auto run = data.run(f.script + "wait 5\nscreen\nkey m\nwait 0.5\nscreen\nstate\ncursor\n");
        // The row is cut at its first pair of blanks, which leaves the message alone, since the
        // messages themselves have single blanks.
        EXPECT_EQ(run.row(17, 0).substr(0, run.row(17, 0).find("  ")), f.message) << f.what;
        EXPECT_EQ(run.screen(1), before.screen(0)) << f.what;
        EXPECT_EQ(heroFields(run), heroFields(before)) << f.what;
        EXPECT_EQ(run.lines("cursor "), std::vector<std::string>{"cursor 2 4"}) << f.what;
    }
    // Nothing was written anywhere.
    EXPECT_EQ(entriesIn(data.dir()), 3u + 6u);
    EXPECT_EQ(fileBytes(data.dir() / "plain"), "not a folder");
}

// A save the player protected, a folder nothing may be written into and a
// full disk, as the file layer reports them: the message, the old save
// untouched, and play going on as before.
TEST_F(SavedGames, RefusedWritesKeepTheOldSave) {
    putFile(data.dir() / "vieux.grl", kStartLine);
    // The in-memory files are keyed by their path as text, so the faults and the final check must
    // use this same string.
    const std::string save = (data.dir() / "vieux.grl").string();
    struct Case {
        const char* what;
        // Changes the in-memory files before the run, so that the save meets the fault when it
        // writes.
        std::function<void(MemoryFiles&)> fault;
        const char* message;
    };
    const Case cases[] = {
        {"read-only save", [&](MemoryFiles& files) { files.readOnly.insert(save); }, "Permission refusée"},
        {"read-only folder", [&](MemoryFiles& files) { files.readOnly.insert(data.dir().string()); }, "Accès refusé"},
        {"full disk", [](MemoryFiles& files) { files.writeFault = FileFault::DiskFull; }, "Disque plein"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that one fault does not carry over into the next.
        MemoryFiles files = data.inMemory();
        c.fault(files);
        // The m makes the state differ from the old save before writing is tried, and the x
        // answers the message.
        auto run = data.runWith(files, "key m\nwait 0.2\n" + saveAs("vieux") + "screen\nkey x\nwait 0.5\nstate\n");
        EXPECT_EQ(run.row(17, 0).find(c.message), 0u) << c.what << ": " << run.row(17, 0);
        // The money earned since the old save is still in play, while the file below still holds
        // 1: a refused write loses neither side.
        EXPECT_EQ(run.field("money"), "201") << c.what;
        EXPECT_EQ(files.bytesOf(save), kStartLine) << c.what;
    }
}

// Whatever stands where a save is loaded from is refused with a message,
// at once and without reading more than a save can need.
TEST_F(SavedGames, HostileFilesAreRefused) {
    struct Case {
        Hostile kind;
        const char* message;
    };
    // What is not a regular file fails on access or on reading; an empty, huge or binary file gets
    // the same message as a save with too few numbers. Opening a pipe that nobody writes to
    // normally blocks, so a load that simply waited would hang the test here.
    const Case cases[] = {{Hostile::Folder, "Accès refusé"},
                          {Hostile::Pipe, "Erreur d'entrée/sortie"},
                          {Hostile::ZeroDevice, "Erreur d'entrée/sortie"},
                          {Hostile::Empty, "Entrée hors des limites du fichier"},
                          {Hostile::Huge, "Entrée hors des limites du fichier"},
                          {Hostile::Binary, "Entrée hors des limites du fichier"}};
    const auto before = data.run("state\n");
    for (const auto& c : cases) {
        makeHostile(data.dir() / "x.grl", c.kind);
        auto run = data.run(loadFrom("x") + "screen\nkey x\nwait 0.5\nstate\n");
        EXPECT_EQ(run.row(17, 0).find(c.message), 0u) << hostileName(c.kind) << ": " << run.row(17, 0);
        EXPECT_EQ(heroFields(run), heroFields(before)) << hostileName(c.kind);
    }
}

}  // namespace
}  // namespace grilou::test
