// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/ReplayHost.h"

namespace grilou {

// Lets the recording's host finish each wait first, then waits on the screen's host until that
// moment is due, counted from the screen's clock at construction.
ReplayHost::ReplayHost(Host& recording, Host& screen, double speed)
    : recording_(recording), screen_(screen), speed_(speed), realStart_(screen.elapsedSeconds()) {}

void ReplayHost::idleUntil(double elapsedDeadline) {
    recording_.idleUntil(elapsedDeadline);
    keepPace();
}

void ReplayHost::sleepUntil(double elapsedDeadline) {
    recording_.sleepUntil(elapsedDeadline);
    keepPace();
}

void ReplayHost::keepPace() {
    // At speed 2, a moment 10 seconds into the recording is due 5 seconds after realStart_.
    const double due = realStart_ + recording_.elapsedSeconds() / speed_;
    for (;;) {
        screen_.idleUntil(due);
        if (screen_.takeKey()) throw ReplayStopped{};
        if (screen_.elapsedSeconds() >= due) return;
    }
}

}  // namespace grilou
