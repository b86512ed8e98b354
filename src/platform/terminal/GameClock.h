// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's elapsed time in a real terminal: the machine's monotonic time
// less the spans during which the game stands still, so that no battle
// starts and no wait runs out while the player cannot see the screen (a
// terminal too small for it, or the game suspended by Ctrl-Z).
//
// It does no reading of its own: every call is given the monotonic time in
// nanoseconds, so it can be driven by a fake clock.

namespace grilou::terminal {

class GameClock {
public:
    explicit GameClock(long long startNanos) : startNanos_(startNanos) {}

    // Seconds of game time at the monotonic time `nanos`; never goes back.
    double elapsedSeconds(long long nanos);

    // From `nanos` on, game time stands still, until runOn. Calls while
    // already standing still change nothing.
    void standStill(long long nanos);
    // Game time moves again from `nanos` on.
    void runOn(long long nanos);
    bool standingStill() const { return stillSince_ >= 0; }

    // A span measured elsewhere (the time the process was stopped) during
    // which the game stood still.
    void addStandstill(long long nanos) { stillNanos_ += nanos; }

private:
    long long startNanos_;
    long long stillNanos_ = 0;   // the spans of standstill that have ended
    long long stillSince_ = -1;  // the start of the current one, or -1
    double lastElapsed_ = 0;
};

}  // namespace grilou::terminal
