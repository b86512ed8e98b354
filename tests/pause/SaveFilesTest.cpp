// Saved games on disk: replacing a save safely, and every failure reported
// by its French message instead of ending the game.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "console/Cp437.h"
#include "pause/PauseTestFiles.h"
#include "pause/SaveFiles.h"

namespace grilou::test {
namespace {

namespace fs = std::filesystem;

struct SaveFiles : ::testing::Test {
    fs::path dir;
    SaveFiles() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("grilou-save-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(dir);
    }
    ~SaveFiles() override {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }
};

std::string utf8(const std::optional<std::string>& message) { return message ? cp437TextToUtf8(*message) : "<none>"; }

TEST_F(SaveFiles, ReplacesTheOldSaveAndLeavesNoTemporaryFile) {
    EXPECT_FALSE(writeSaveFile(at("a.grl"), "first\r\n"));
    EXPECT_FALSE(writeSaveFile(at("a.grl"), "second\r\n"));
    EXPECT_EQ(fileBytes(dir / "a.grl"), "second\r\n");
    EXPECT_EQ(entriesIn(dir), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(at("a.grl").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRUSR, 0u);
    EXPECT_NE(info.st_mode & S_IWUSR, 0u);
}

TEST_F(SaveFiles, WriteFailuresLeaveEverythingAsItWas) {
    putFile(dir / "plain", "a file, not a folder");
    fs::create_directories(dir / "taken.grl");
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {{at("missing/x.grl"), "Chemin d'accès introuvable"},
                          {at("plain/x.grl"), "Chemin d'accès introuvable"},
                          {at("taken.grl"), "Accès refusé"}};
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(writeSaveFile(c.path, "x\r\n")), c.message) << c.path;
        EXPECT_EQ(entriesIn(dir), 2u) << c.path;
    }
    EXPECT_EQ(fileBytes(dir / "plain"), "a file, not a folder");
    EXPECT_TRUE(fs::is_empty(dir / "taken.grl"));
}

TEST_F(SaveFiles, ReadOnlyFolderKeepsTheOldSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
    putFile(dir / "a.grl", "old\r\n");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(utf8(writeSaveFile(at("a.grl"), "new\r\n")), "Accès refusé");
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(fileBytes(dir / "a.grl"), "old\r\n");
    EXPECT_EQ(entriesIn(dir), 1u);
}

TEST_F(SaveFiles, ReadFailures) {
    putFile(dir / "plain", "x");
    fs::create_directories(dir / "folder.grl");
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {{at("nope.grl"), "Fichier non trouvé"},
                          {at("missing/x.grl"), "Chemin d'accès introuvable"},
                          {at("plain/x.grl"), "Chemin d'accès introuvable"},
                          {at("folder.grl"), "Accès refusé"}};
    for (const auto& c : cases) {
        SaveFileRead read = readSaveFile(c.path);
        EXPECT_EQ(cp437TextToUtf8(read.fault), c.message) << c.path;
        EXPECT_EQ(read.bytes, "") << c.path;
    }
    putFile(dir / "ok.grl", std::string("any\0bytes\r\n", 11));
    SaveFileRead read = readSaveFile(at("ok.grl"));
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.bytes, std::string("any\0bytes\r\n", 11));
}

TEST(SaveNames, RefusedNamesAndPaths) {
    EXPECT_EQ(utf8(refuseName("")), "Nom vide : tapez un nom de partie");
    for (const char* name : {"a\tb", "\x7f", "x\x01y"})
        EXPECT_EQ(utf8(refuseName(name)), "Nom refusé : caractère de contrôle") << name;
    for (const char* name : {"partie", "Mon Jeu", "caf\x82"}) EXPECT_FALSE(refuseName(name)) << name;
    EXPECT_EQ(savePath("Mon Jeu"), "./Mon Jeu.grl");
    EXPECT_EQ(savePath("/tmp/x"), ".//tmp/x.grl");  // stays relative to the working directory
    EXPECT_EQ(savePath("caf\x82"), "./café.grl");
}

}  // namespace
}  // namespace grilou::test
