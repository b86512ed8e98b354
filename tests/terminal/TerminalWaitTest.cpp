// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal host's wait when no deadline can come, on a pseudo-terminal:
// it sleeps until a key is typed and returns then, never before.

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <ostream>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/terminal/TerminalHost.h"

namespace grilou::test {
namespace {

struct Deadline {
    const char* name;
    double seconds;
};
void PrintTo(const Deadline& deadline, std::ostream* out) { *out << deadline.name; }

// Runs in the child, whose terminal is the pseudo-terminal: one wait with the
// deadline, then the key it found (or '-') goes to `report`.
[[noreturn]] void waitInChild(double deadline, int report) {
    std::string error;
    auto host = TerminalHost::open(error, Messages::french());
    if (!host) ::_exit(2);
    host->idleUntil(deadline);
    const auto key = host->takeKey();
    const char answer = key ? (*key)[0] : '-';
    [[maybe_unused]] const auto written = ::write(report, &answer, 1);
    host.reset();
    ::_exit(0);
}

bool readableWithin(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, milliseconds) > 0;
}

// The scheduler state of a process ('S' asleep, 'R' running), from /proc.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

bool fallsAsleep(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        if (processState(pid) == 'S') return true;
        ::usleep(10'000);
    }
    return false;
}

// What the host writes to the terminal is read away so that it never blocks,
// and kept to show what the child said when it failed.
void drain(int master, std::string& shown) {
    char buf[512];
    for (ssize_t n = 0; readableWithin(master, 0) && (n = ::read(master, buf, sizeof buf)) > 0;)
        shown.append(buf, static_cast<std::size_t>(n));
}

class TerminalWait : public ::testing::TestWithParam<Deadline> {};

TEST_P(TerminalWait, SleepsUntilAKeyAndReturnsWithIt) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        waitInChild(GetParam().seconds, report[1]);
    }
    ::close(report[1]);

    EXPECT_FALSE(readableWithin(report[0], 300)) << "the wait returned with no key typed";
    EXPECT_TRUE(fallsAsleep(child)) << "the wait does not sleep";
    std::string shown;
    drain(master, shown);
    ASSERT_EQ(::write(master, "k", 1), 1);
    char answer = 0;
    if (readableWithin(report[0], 5000)) {
        EXPECT_EQ(::read(report[0], &answer, 1), 1);
    }
    EXPECT_EQ(answer, 'k') << "the wait did not return with the key";

    drain(master, shown);
    int status = 0;
    if (answer != 'k') ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the terminal showed: " << shown;
    ::close(report[0]);
    ::close(master);
}

INSTANTIATE_TEST_SUITE_P(NoDeadlineToReach, TerminalWait,
                         ::testing::Values(Deadline{"Infinite", kNoDeadline}, Deadline{"NaN", std::nan("")},
                                           Deadline{"Huge", 1e300}, Deadline{"YearsAway", 1e12}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace grilou::test
