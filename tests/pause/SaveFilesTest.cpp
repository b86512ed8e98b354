// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games on the real file system: replacing a save safely under any
// timing, and every failure reported by its French message instead of
// ending the game.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <random>

#include "console/Cp437.h"
#include "pause/PauseTestFiles.h"
#include "pause/SaveFiles.h"
#include "pause/SavedGameFile.h"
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

constexpr std::size_t kStageField = 2;

void ageByTwoMinutes(const fs::path& path) {
    const time_t then = ::time(nullptr) - 120;
    const timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A game saving in a process of its own, held at one step of the save until
// told to go on.
class Saver {
public:
    Saver(const std::string& path, const std::string& bytes, ReplaceStep holdAt) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) std::abort();
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            PosixFiles files;
            files.onReplaceStep([&](ReplaceStep step) {
                if (step != holdAt) return;
                char byte = 0;
                if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(3);
            });
            ::_exit(writeSaveFile(files, path, bytes) ? 1 : 0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the save never reached its step";
        ::close(ready[0]);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
    ~Saver() { ::close(go_); }

    void resumeAndWait() const {
        char byte = 0;
        ASSERT_EQ(::write(go_, &byte, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    void kill() const {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
};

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
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {{at("missing/x.grl"), "Chemin d'accès introuvable"},
                          {at("plain/x.grl"), "Chemin d'accès introuvable"},
                          {at("taken.grl"), "Accès refusé"},
                          {at("pipe.grl"), "Erreur d'entrée/sortie"},
                          {at(std::string(252, 'n') + ".grl"), "Nom de fichier trop long"}};
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(writeSaveFile(files, c.path, "x\r\n")), c.message) << c.path;
        EXPECT_EQ(entriesIn(dir), 3u) << c.path;
    }
    EXPECT_EQ(fileBytes(dir / "plain"), "a file, not a folder");
    EXPECT_TRUE(fs::is_empty(dir / "taken.grl"));
    EXPECT_EQ(fs::symlink_status(dir / "pipe.grl").type(), fs::file_type::fifo);
}

// A link in the saves folder may have been put there by anyone who can write
// to it: the save replaces the link, and what it pointed to stays as it was.
TEST_F(SaveFiles, ASymbolicLinkIsReplacedItselfNeverItsTarget) {
    fs::create_directories(dir / "elsewhere");
    putFile(dir / "elsewhere" / "precious", "keep me\r\n");
    ::mkfifo(at("elsewhere/pipe").c_str(), 0600);
    fs::create_symlink("elsewhere/precious", dir / "a.grl");
    fs::create_symlink(dir / "elsewhere" / "pipe", dir / "to-pipe.grl");
    fs::create_symlink(dir / "elsewhere" / "new", dir / "dangling.grl");
    fs::create_symlink("loop.grl", dir / "loop.grl");
    for (const char* name : {"a.grl", "to-pipe.grl", "dangling.grl", "loop.grl"}) {
        EXPECT_FALSE(writeSaveFile(files, at(name), "new\r\n")) << name;
        EXPECT_EQ(fs::symlink_status(dir / name).type(), fs::file_type::regular) << name;
        EXPECT_EQ(fileBytes(dir / name), "new\r\n") << name;
    }
    EXPECT_EQ(fileBytes(dir / "elsewhere" / "precious"), "keep me\r\n");
    EXPECT_EQ(entriesIn(dir / "elsewhere"), 2u);
    // Loading still follows a link.
    fs::create_symlink("elsewhere/precious", dir / "b.grl");
    EXPECT_EQ(readSaveFile(files, at("b.grl")).bytes, "keep me\r\n");
}

// Two games saving the same name at once, held at the worst moments: game A
// has written its file and is about to rename it, game B has just made its
// own temporary file. A goes on, B is killed. The save is A's, whole.
TEST_F(SaveFiles, TwoGamesSavingAtOnceNeverLoseTheSave) {
    putFile(dir / "a.grl", formatSavedGame(SavedGame{{3, 4, 1}}));
    const std::string saveA = formatSavedGame(SavedGame{{5, 6, 2, 7, 8, 9, 10}});
    Saver gameA(at("a.grl"), saveA, ReplaceStep::BeforeRename);
    Saver gameB(at("a.grl"), formatSavedGame(SavedGame{{7, 8, 3}}), ReplaceStep::TemporaryCreated);
    gameA.resumeAndWait();
    gameB.kill();
    EXPECT_EQ(fileBytes(dir / "a.grl"), saveA);
    auto loaded = parseSavedGame(readSaveFile(files, at("a.grl")).bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->fields[kStageField], 2);
    EXPECT_EQ(entriesIn(dir), 2u) << "B's temporary file stays while it may still be live";
}

// What killed saves leave is removed by a later save once it is a minute old
// and no game holds its lock; a live save's file is never taken.
TEST_F(SaveFiles, LeftoversOfKilledSavesAreRemovedWhenNoGameOwnsThem) {
    struct Case {
        const char* name;
        bool old, locked, removed;
    };
    const Case cases[] = {{".grilou-save-dead", true, false, true},
                          {".grilou-save-live", true, true, false},
                          {".grilou-save-fresh", false, false, false}};
    std::vector<int> locks;
    for (const auto& c : cases) {
        putFile(dir / c.name, "half a sa");
        if (c.old) ageByTwoMinutes(dir / c.name);
        if (c.locked) {
            locks.push_back(::open(at(c.name).c_str(), O_RDONLY));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
        }
    }
    EXPECT_FALSE(writeSaveFile(files, at("a.grl"), "new\r\n"));
    for (const auto& c : cases) EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
    for (int fd : locks) ::close(fd);
    EXPECT_EQ(fileBytes(dir / "a.grl"), "new\r\n");
}

// A name as long as a file name may be can be saved and loaded again.
TEST_F(SaveFiles, TheLongestFileNameCanBeSaved) {
    const std::string name = std::string(251, 'n') + ".grl";
    EXPECT_FALSE(writeSaveFile(files, at(name), "new\r\n"));
    EXPECT_EQ(readSaveFile(files, at(name)).bytes, "new\r\n");
    EXPECT_EQ(entriesIn(dir), 1u);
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
                          {at("plain/x.grl"), "Chemin d'accès introuvable"},
                          {at(std::string(252, 'n') + ".grl"), "Nom de fichier trop long"}};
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

// With no home to keep a saves folder in, saving and loading say so, and
// nothing is written where the game happens to run.
TEST_F(SaveFiles, NoSavesFolderFailsWithItsMessageAndWritesNothing) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(savePath("", "partie"), "");
    EXPECT_EQ(utf8(writeSaveFile(files, savePath("", "partie"), "x\r\n")), "Chemin d'accès introuvable");
    EXPECT_EQ(cp437TextToUtf8(readSaveFile(files, savePath("", "partie")).fault), "Chemin d'accès introuvable");
    fs::current_path(before);
    EXPECT_EQ(entriesIn(dir), 0u);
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
