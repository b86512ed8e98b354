// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pace: the clock, the random sequence, the periodic event, and the
// one idle point where every waiting loop lets time pass.

#include "console/Clock.h"
#include "console/PeriodicEvent.h"
#include "console/RandomUnit.h"
#include "host/Speech.h"

namespace grilou {

class Host;

class Runtime {
public:
    // The texts shown are spoken through `speech`; none given, nothing is spoken.
    explicit Runtime(Host& host, Speech& speech = noSpeech());

    Host& host() { return host_; }
    Clock& clock() { return clock_; }
    PeriodicEvent& event() { return event_; }
    RandomUnit& random() { return random_; }
    // Where the texts shown are spoken.
    Speech& speech() { return speech_; }

    // A step boundary: delivers the periodic event when a firing is due.
    void poll() { event_.poll(); }
    // Lets time pass until a key is typed or the periodic event's next firing.
    void idle();
    // Lets time pass until a key is typed, whatever the periodic event does:
    // for the waits inside one console operation, where no firing is
    // delivered and a pending one must not wake the game over and over.
    void idleForKey();
    // Lets time pass until the clock's next tick or the periodic event's next
    // firing, keys typed meanwhile staying in the buffer (for timed waits).
    void idleTick();

private:
    Host& host_;
    Clock clock_;
    PeriodicEvent event_;
    RandomUnit random_;
    Speech& speech_;

    static Speech& noSpeech();
};

}  // namespace grilou
