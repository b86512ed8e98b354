// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games on the real file system: replacing a save safely, and every
// failure reported by its French message instead of ending the game.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "console/Cp437.h"
#include "pause/PauseTestFiles.h"
#include "pause/SaveFiles.h"
#include "platform/files/PosixFiles.h"
#include "support/ChildProcess.h"
#include "support/HostileFiles.h"

namespace grilou::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder of its own, removed with everything in it.
struct TempDir {
    fs::path dir;
    TempDir() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("grilou-save-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(dir);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }
};

struct SaveFiles : ::testing::Test, TempDir {
    PosixFiles files;
};

std::string utf8(const std::optional<std::string>& message) { return message ? cp437TextToUtf8(*message) : "<none>"; }

fs::perms permissionsOf(const fs::path& path) { return fs::status(path).permissions(); }

TEST_F(SaveFiles, ReplacesTheOldSaveAndLeavesNoTemporaryFile) {
    EXPECT_FALSE(writeSaveFile(files, at("a.grl"), "first\r\n"));
    EXPECT_FALSE(writeSaveFile(files, at("a.grl"), "second\r\n"));
    EXPECT_EQ(fileBytes(dir / "a.grl"), "second\r\n");
    EXPECT_EQ(entriesIn(dir), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(at("a.grl").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRUSR, 0u);
    EXPECT_NE(info.st_mode & S_IWUSR, 0u);
    // A save its owner made private stays private once replaced.
    fs::permissions(dir / "a.grl", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(writeSaveFile(files, at("a.grl"), "third\r\n"));
    EXPECT_EQ(permissionsOf(dir / "a.grl"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveFiles, TheSavesFolderIsMadePrivateByTheFirstSave) {
    const std::string saves = at("share/grilou/saves");
    files.createOnFirstWrite(saves);
    EXPECT_FALSE(fs::exists(saves));  // nothing is made before a save
    EXPECT_EQ(utf8(readSaveFile(files, saves + "/a.grl").fault), "Chemin d'accès introuvable");
    EXPECT_FALSE(fs::exists(saves));
    EXPECT_FALSE(writeSaveFile(files, saves + "/a.grl", "first\r\n"));
    EXPECT_EQ(fileBytes(fs::path(saves) / "a.grl"), "first\r\n");
    for (const fs::path& folder : {fs::path(at("share")), fs::path(saves)})
        EXPECT_EQ(permissionsOf(folder), fs::perms::owner_all) << folder;
    // A file written elsewhere makes no folder.
    EXPECT_TRUE(writeSaveFile(files, at("missing/b.grl"), "x"));
}

TEST_F(SaveFiles, WriteFailuresLeaveEverythingAsItWas) {
    putFile(dir / "plain", "a file, not a folder");
    fs::create_directories(dir / "taken.grl");
    ::mkfifo(at("pipe.grl").c_str(), 0600);
    fs::create_symlink(dir / "pipe.grl", dir / "to-pipe.grl");
    fs::create_symlink("loop.grl", dir / "loop.grl");
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {{at("missing/x.grl"), "Chemin d'accès introuvable"},
                          {at("plain/x.grl"), "Chemin d'accès introuvable"},
                          {at("taken.grl"), "Accès refusé"},
                          {at("pipe.grl"), "Erreur d'entrée/sortie"},
                          {at("to-pipe.grl"), "Erreur d'entrée/sortie"},
                          {at("loop.grl"), "Chemin d'accès introuvable"}};
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(writeSaveFile(files, c.path, "x\r\n")), c.message) << c.path;
        EXPECT_EQ(entriesIn(dir), 5u) << c.path;
    }
    EXPECT_EQ(fileBytes(dir / "plain"), "a file, not a folder");
    EXPECT_TRUE(fs::is_empty(dir / "taken.grl"));
    EXPECT_EQ(fs::symlink_status(dir / "pipe.grl").type(), fs::file_type::fifo);
}

TEST_F(SaveFiles, ASymbolicLinkIsFollowedAndKept) {
    fs::create_directories(dir / "real");
    putFile(dir / "real" / "b.grl", "old\r\n");
    fs::create_symlink("real/b.grl", dir / "a.grl");
    fs::create_symlink(dir / "real" / "new.grl", dir / "dangling.grl");
    EXPECT_FALSE(writeSaveFile(files, at("a.grl"), "new\r\n"));
    EXPECT_FALSE(writeSaveFile(files, at("dangling.grl"), "made\r\n"));
    EXPECT_TRUE(fs::is_symlink(dir / "a.grl"));
    EXPECT_EQ(fileBytes(dir / "real" / "b.grl"), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.grl"));
    EXPECT_EQ(fileBytes(dir / "real" / "new.grl"), "made\r\n");
    EXPECT_EQ(entriesIn(dir / "real"), 2u);
}

TEST_F(SaveFiles, OneTemporaryNamePerSaveAndALeftoverIsReused) {
    // What a save killed half-way leaves: its temporary file, even unreadable.
    putFile(dir / "a.grl", "old\r\n");
    putFile(dir / "a.grl.tmp", "half a sa");
    fs::permissions(dir / "a.grl.tmp", fs::perms::none);
    EXPECT_FALSE(writeSaveFile(files, at("a.grl"), "new\r\n"));
    EXPECT_EQ(fileBytes(dir / "a.grl"), "new\r\n");
    EXPECT_EQ(entriesIn(dir), 1u);
    // A folder of that name is no leftover: the save is refused, nothing lost.
    fs::create_directories(dir / "a.grl.tmp");
    EXPECT_EQ(utf8(writeSaveFile(files, at("a.grl"), "newer\r\n")), "Accès refusé");
    EXPECT_EQ(fileBytes(dir / "a.grl"), "new\r\n");
}

TEST_F(SaveFiles, AWriteBeyondTheFileSizeLimitFailsAndRemovesItsTemporaryFile) {
    putFile(dir / "a.grl", "old\r\n");
    inChildProcess([&] {
        const rlimit none{0, 0};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        EXPECT_EQ(utf8(writeSaveFile(files, at("a.grl"), "new\r\n")), "Disque plein");
        EXPECT_EQ(utf8(writeSaveFile(files, at("b.grl"), "new\r\n")), "Disque plein");
    });
    EXPECT_EQ(fileBytes(dir / "a.grl"), "old\r\n");
    EXPECT_EQ(entriesIn(dir), 1u);
}

// Permissions do not stop root: these run as an unprivileged user then.
TEST(SaveFilePermissions, AReadOnlySaveIsRefusedAndLeftAsItIs) {
    inChildProcess(
        [] {
            TempDir temp;
            PosixFiles files;
            putFile(temp.dir / "a.grl", "old\r\n");
            fs::permissions(temp.dir / "a.grl", fs::perms::owner_read | fs::perms::group_read);
            EXPECT_EQ(utf8(writeSaveFile(files, temp.at("a.grl"), "new\r\n")), "Permission refusée");
            EXPECT_EQ(fileBytes(temp.dir / "a.grl"), "old\r\n");
            EXPECT_EQ(permissionsOf(temp.dir / "a.grl"), fs::perms::owner_read | fs::perms::group_read);
            EXPECT_EQ(entriesIn(temp.dir), 1u);
        },
        Privileges::Unprivileged);
}

TEST(SaveFilePermissions, AReadOnlyFolderKeepsTheOldSave) {
    inChildProcess(
        [] {
            TempDir temp;
            PosixFiles files;
            putFile(temp.dir / "a.grl", "old\r\n");
            fs::permissions(temp.dir, fs::perms::owner_read | fs::perms::owner_exec);
            EXPECT_EQ(utf8(writeSaveFile(files, temp.at("a.grl"), "new\r\n")), "Accès refusé");
            EXPECT_EQ(utf8(writeSaveFile(files, temp.at("b.grl"), "new\r\n")), "Accès refusé");
            fs::permissions(temp.dir, fs::perms::owner_all);
            EXPECT_EQ(fileBytes(temp.dir / "a.grl"), "old\r\n");
            EXPECT_EQ(entriesIn(temp.dir), 1u);
        },
        Privileges::Unprivileged);
}

TEST_F(SaveFiles, ReadFailures) {
    putFile(dir / "plain", "x");
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {{at("nope.grl"), "Fichier non trouvé"},
                          {at("missing/x.grl"), "Chemin d'accès introuvable"},
                          {at("plain/x.grl"), "Chemin d'accès introuvable"}};
    for (const auto& c : cases) {
        SaveFileRead read = readSaveFile(files, c.path);
        EXPECT_EQ(cp437TextToUtf8(read.fault), c.message) << c.path;
        EXPECT_EQ(read.bytes, "") << c.path;
    }
    putFile(dir / "ok.grl", std::string("any\0bytes\r\n", 11));
    SaveFileRead read = readSaveFile(files, at("ok.grl"));
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.bytes, std::string("any\0bytes\r\n", 11));
    EXPECT_TRUE(read.wholeFile);
}

// Anything standing where a save is read is refused at once or read no
// further than the bound, without waiting on it.
TEST_F(SaveFiles, HostileFilesAreReadWithinTheBound) {
    struct Case {
        Hostile kind;
        const char* fault;
        std::size_t bytes;
        bool wholeFile;
    };
    const Case cases[] = {{Hostile::Folder, "Accès refusé", 0, true},
                          {Hostile::Pipe, "Erreur d'entrée/sortie", 0, true},
                          {Hostile::ZeroDevice, "Erreur d'entrée/sortie", 0, true},
                          {Hostile::Empty, "", 0, true},
                          {Hostile::Huge, "", kMaxSavedGameBytes, false},
                          {Hostile::Binary, "", 40 * 256, true}};
    for (const auto& c : cases) {
        makeHostile(dir / "x.grl", c.kind);
        SaveFileRead read = readSaveFile(files, at("x.grl"));
        EXPECT_EQ(cp437TextToUtf8(read.fault), c.fault) << hostileName(c.kind);
        EXPECT_EQ(read.bytes.size(), c.bytes) << hostileName(c.kind);
        EXPECT_EQ(read.wholeFile, c.wholeFile) << hostileName(c.kind);
    }
}

TEST(SaveNames, RefusedNamesAndPaths) {
    EXPECT_EQ(utf8(refuseName("")), "Nom vide : tapez un nom de partie");
    for (const char* name : {"a\tb", "\x7f", "x\x01y"})
        EXPECT_EQ(utf8(refuseName(name)), "Nom refusé : caractère de contrôle") << name;
    for (const char* name : {"partie", "Mon Jeu", "caf\x82"}) EXPECT_FALSE(refuseName(name)) << name;
    EXPECT_EQ(savePath(".", "Mon Jeu"), "./Mon Jeu.grl");
    EXPECT_EQ(savePath(".", "/tmp/x"), ".//tmp/x.grl");  // stays under the saves folder
    EXPECT_EQ(savePath("/home/a/saves", "caf\x82"), "/home/a/saves/café.grl");
}

}  // namespace
}  // namespace grilou::test
