// SPDX-License-Identifier: GPL-3.0-or-later
// The log file: where it lies, that lines are appended, and that it stays
// under its limit by dropping its older half.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log/GameLog.h"

namespace grilou {
namespace {

namespace fs = std::filesystem;

// Checks where the log file lies, how lines are added to it and what happens when it is full or
// cannot be written. gameLogPath works on texts alone, while appendLogLine is tried on real files
// in a temporary folder that the fixture makes and removes. A failed write must come back as false
// and must not end the program.
TEST(GameLog, LiesInTheStateFolder) {
    // A relative state folder is ignored as if it were not set, and the home folder is used
    // instead. With neither, the path is empty, which appendLogLine refuses in the last test.
    const struct {
        const char* stateHome;
        const char* home;
        const char* path;
    } cases[] = {
        {"/s", "/home/u", "/s/grilou/grilou.log"},
        {"", "/home/u", "/home/u/.local/state/grilou/grilou.log"},
        {"relative/state", "/home/u", "/home/u/.local/state/grilou/grilou.log"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(gameLogPath(c.stateHome, c.home), c.path) << c.stateHome << " " << c.home;
}

class GameLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/grilou-log-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The folders below dir_ are not made here; the first append has to create them.
        path_ = (dir_ / "state" / "grilou" / "grilou.log").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
    std::string path_;
};

TEST_F(GameLogFile, MakesItsFoldersAndAppends) {
    ASSERT_TRUE(appendLogLine(path_, "first"));
    ASSERT_TRUE(appendLogLine(path_, "second"));
    EXPECT_EQ(contents(), "first\nsecond\n");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    // The mask drops the file type bits. The log and its folder are open to their owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(fs::path(path_).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(GameLogFile, DropsTheOlderHalfAtTheLimit) {
    const std::size_t limit = 100;
    // Lines of 10 bytes with their newline: "line 00..." to "line 09...".
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(appendLogLine(path_, "line 0" + std::to_string(i) + "..", limit));
    ASSERT_EQ(contents().size(), 100u);
    ASSERT_TRUE(appendLogLine(path_, "line 10..", limit));
    EXPECT_EQ(contents(), "line 05..\nline 06..\nline 07..\nline 08..\nline 09..\nline 10..\n");
}

TEST_F(GameLogFile, ALogGrownPastTheLimitComesBackUnderIt) {
    fs::create_directories(fs::path(path_).parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the append. Of its 1032 bytes, the 31 of the last line stay, and "new" makes 35; the long
    // line goes as a whole, with no torn piece kept.
    std::ofstream(path_) << std::string(1000, 'x') << "\n" << std::string(30, 'y') << "\n";
    ASSERT_TRUE(appendLogLine(path_, "new", 100));
    EXPECT_EQ(contents(), std::string(30, 'y') + "\nnew\n");
}

TEST_F(GameLogFile, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    // The size limit holds for a whole process and could not be raised again without privileges,
    // so a child takes it on and the tests after this one are spared.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past this limit raises SIGXFSZ, which by default ends the process. The child
        // returns 0 only if appendLogLine came back with false.
        const rlimit tiny{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        ::_exit(appendLogLine(path_, std::string(100, 'x')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by the signal fails WIFEXITED, which tells it apart from one that merely
    // reported a wrong result.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
}

TEST_F(GameLogFile, AFolderInTheWayIsAFailure) {
    // This makes a folder at the log's own path, so the file cannot be opened for writing.
    fs::create_directories(path_);
    EXPECT_FALSE(appendLogLine(path_, "lost"));
    EXPECT_FALSE(appendLogLine("", "nowhere"));
}

}  // namespace
}  // namespace grilou
