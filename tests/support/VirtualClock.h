// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of the tests' hosts: virtual seconds that move only when a host
// moves them on to a deadline, never back, beside the time of day the game
// starts at and a count of the bells rung. Each test host decides when keys
// come and which waits are faults; the clock is the same for all.

#include "host/Host.h"

namespace grilou::test {

class VirtualClockHost : public Host {
public:
    explicit VirtualClockHost(double startTimeOfDay = 12 * 3600.0) : startTimeOfDay_(startTimeOfDay) {}

    double elapsedSeconds() override { return now; }
    double startTimeOfDay() override { return startTimeOfDay_; }
    void bell() override { ++bells; }

    double now = 0;
    int bells = 0;

protected:
    // Moves the clock on to the deadline, when it lies ahead.
    void moveTo(double deadline) {
        if (deadline > now) now = deadline;
    }

private:
    double startTimeOfDay_;
};

}  // namespace grilou::test
