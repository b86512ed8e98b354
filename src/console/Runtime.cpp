// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/Runtime.h"

#include "host/Host.h"

namespace grilou {

// Turns clock ticks and event firings into deadlines for the host's waits. The event's lambda
// captures this, so a Runtime must stay at one address.
Runtime::Runtime(Host& host, Speech& speech)
    : host_(host), clock_(host), event_([this] { return clock_.tick(); }), speech_(speech) {}

Speech& Runtime::noSpeech() {
    static SilentSpeech silence;
    return silence;
}

void Runtime::idle() {
    std::int64_t firing = event_.nextFiringTick();
    host_.idleUntil(firing < 0 ? kNoDeadline : clock_.deadlineOfTick(firing));
}

void Runtime::idleForKey() { host_.idleUntil(kNoDeadline); }

void Runtime::idleTick() {
    std::int64_t next = clock_.tick() + 1;
    std::int64_t firing = event_.nextFiringTick();
    // At tick 100, a firing due at 100 replaces 101; one at 105 does not.
    if (firing >= 0 && firing < next) next = firing;
    host_.sleepUntil(clock_.deadlineOfTick(next));
}

}  // namespace grilou
