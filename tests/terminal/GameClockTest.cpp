// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal host's game time, driven by a fake monotonic clock.

#include <gtest/gtest.h>

#include "platform/terminal/GameClock.h"

namespace grilou::terminal {
namespace {

constexpr long long kSecond = 1'000'000'000;

TEST(GameClock, StandsStillWhileTheScreenCannotBeSeen) {
    GameClock clock(100 * kSecond);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(102 * kSecond), 2.0);

    // A terminal too small from second 2 to second 9, noticed twice.
    clock.standStill(102 * kSecond);
    clock.standStill(105 * kSecond);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(108 * kSecond), 2.0);
    clock.runOn(109 * kSecond);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(110 * kSecond), 3.0);
    clock.runOn(111 * kSecond);  // already running: nothing to take off
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(111 * kSecond), 4.0);

    // Suspended for 60 s: the span is measured by the stop handler.
    clock.addStandstill(60 * kSecond);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(172 * kSecond), 5.0);
}

TEST(GameClock, NeverStepsBack) {
    GameClock clock(0);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(10 * kSecond), 10.0);
    // A stop span that reaches the clock after a time read during it.
    clock.addStandstill(4 * kSecond);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(11 * kSecond), 10.0);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(16 * kSecond), 12.0);
}

}  // namespace
}  // namespace grilou::terminal
