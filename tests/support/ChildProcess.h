// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs part of a test in a child process: to give it limits of its own (a
// file-size limit, say), or to run it as an unprivileged user when the tests
// run as root (as CI does), so that file permissions apply to it too.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace grilou::test {

enum class Privileges { Same, Unprivileged };

// The checks of `body` count as the test's own: the test fails when one of
// them fails in the child (their messages appear in the test's output).
inline void inChildProcess(const std::function<void()>& body, Privileges privileges = Privileges::Same) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // nobody / nogroup
        if (privileges == Privileges::Unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process ended with status " << status;
}

}  // namespace grilou::test
