// SPDX-License-Identifier: GPL-3.0-or-later
// The log file: where it lies, that lines are appended, that it stays under
// its limit by dropping its older half (read from its end, however large the
// file), that nothing but a plain file is written, and that games writing
// at once lose no line.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/GameLog.h"

namespace grilou {
namespace {

namespace fs = std::filesystem;

TEST(GameLog, LiesInTheStateFolder) {
    const struct {
        const char* stateHome;
        const char* home;
        const char* userHome;
        const char* path;
    } cases[] = {
        {"/s", "/home/u", "", "/s/grilou/grilou.log"},
        {"", "/home/u", "/pw/u", "/home/u/.local/state/grilou/grilou.log"},
        {"relative/state", "/home/u", "", "/home/u/.local/state/grilou/grilou.log"},
        // A relative or empty HOME is the password database's home, or none.
        {"", "relative", "/pw/u", "/pw/u/.local/state/grilou/grilou.log"},
        {"", "", "/pw/u", "/pw/u/.local/state/grilou/grilou.log"},
        {"", "relative", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gameLogPath(c.stateHome, c.home, c.userHome), c.path) << c.stateHome << " " << c.home;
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
    ASSERT_EQ(appendLogLine(path_, "first"), LogWrite::Written);
    ASSERT_EQ(appendLogLine(path_, "second"), LogWrite::Written);
    EXPECT_EQ(contents(), "first\nsecond\n");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(fs::path(path_).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(GameLogFile, DropsTheOlderHalfAtTheLimit) {
    const std::size_t limit = 100;
    // Lines of 10 bytes with their newline: "line 00..." to "line 09...".
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(appendLogLine(path_, "line 0" + std::to_string(i) + "..", limit), LogWrite::Written);
    ASSERT_EQ(contents().size(), 100u);
    ASSERT_EQ(appendLogLine(path_, "line 10..", limit), LogWrite::Written);
    EXPECT_EQ(contents(), "line 05..\nline 06..\nline 07..\nline 08..\nline 09..\nline 10..\n");
}

TEST_F(GameLogFile, ALogGrownPastTheLimitComesBackUnderIt) {
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_) << std::string(1000, 'x') << "\n" << std::string(30, 'y') << "\n";
    ASSERT_EQ(appendLogLine(path_, "new", 100), LogWrite::Written);
    EXPECT_EQ(contents(), std::string(30, 'y') + "\nnew\n");
}

TEST_F(GameLogFile, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit tiny{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        ::_exit(appendLogLine(path_, std::string(100, 'x')) == LogWrite::Failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
}

TEST_F(GameLogFile, NothingButAPlainFileIsWritten) {
    const fs::path victim = dir_ / "victim";
    std::ofstream(victim) << "precious\n";
    fs::create_directories(fs::path(path_).parent_path());
    const std::function<void()> places[] = {
        [&] { fs::create_directories(path_); },
        [&] { fs::create_symlink(victim, path_); },
        [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); },
        [&] { fs::create_symlink("/dev/null", path_); },
    };
    for (const auto& make : places) {
        make();
        EXPECT_EQ(appendLogLine(path_, "lost"), LogWrite::NotAFile);
        fs::remove_all(path_);
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious\n");
    EXPECT_EQ(appendLogLine("", "nowhere"), LogWrite::Failed);
}

// The peak resident memory of a child process that runs `work`, in KiB.
long peakKibOfChild(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    rusage used{};
    if (child < 0 || ::wait4(child, &status, 0, &used) != child) return -1;
    return used.ru_maxrss;
}

TEST_F(GameLogFile, AHugeLogIsTrimmedFromItsEndWithoutReadingItWhole) {
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_) << "old line\n";
    fs::resize_file(path_, 2'000'000'000);  // sparse: two gigabytes of nothing
    std::ofstream(path_, std::ios::app) << "\nlast line\n";
    const long peak = peakKibOfChild([&] { appendLogLine(path_, "new"); });
    EXPECT_EQ(contents(), "last line\nnew\n");
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 200 * 1024) << "KiB resident";
}

TEST_F(GameLogFile, GamesWritingAtOnceLoseNoLine) {
    // Six games of 400 lines each, into a log that keeps about 40: every
    // game's lines that are left must follow each other with no gap, each
    // whole, as a line lost to another game's trimming would leave a gap.
    constexpr int kGames = 6, kLines = 400;
    // They start together, when the parent closes the pipe they wait on.
    int start[2] = {-1, -1};
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> games;
    for (int game = 0; game < kGames; ++game) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char never = 0;
            while (::read(start[0], &never, 1) < 0 && errno == EINTR) {}
            for (int line = 0; line < kLines; ++line)
                appendLogLine(path_, "game " + std::to_string(game) + " line " + std::to_string(line), 800);
            ::_exit(0);
        }
        games.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : games) ::waitpid(child, nullptr, 0);
    std::map<int, std::vector<int>> seen;
    std::istringstream lines(contents());
    for (std::string line; std::getline(lines, line);) {
        int game = -1, number = -1;
        char rest = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "game %d line %d%c", &game, &number, &rest), 2) << line;
        seen[game].push_back(number);
    }
    for (const auto& [game, numbers] : seen)
        for (std::size_t i = 1; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "game " << game << " lost a line";
    EXPECT_LE(contents().size(), 800u);
}

}  // namespace
}  // namespace grilou
