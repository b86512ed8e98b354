// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/GameClock.h"

#include <algorithm>

namespace grilou::terminal {

double GameClock::elapsedSeconds(long long nanos) {
    const long long until = standingStill() ? std::min(nanos, stillSince_) : nanos;
    const double elapsed = static_cast<double>(until - startNanos_ - stillNanos_) / 1e9;
    // A stop span may be added a moment before or after the time read with
    // it; keeping the largest value seen makes the clock never step back.
    lastElapsed_ = std::max(lastElapsed_, elapsed);
    return lastElapsed_;
}

void GameClock::standStill(long long nanos) {
    if (!standingStill()) stillSince_ = nanos;
}

void GameClock::runOn(long long nanos) {
    if (!standingStill()) return;
    stillNanos_ += std::max(0LL, nanos - stillSince_);
    stillSince_ = -1;
}

}  // namespace grilou::terminal
