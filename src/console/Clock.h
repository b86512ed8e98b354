// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's clock: the time of day moves on in steps of the system timer tick,
// 18.2 times a second, and the game reads it in seconds since midnight.

#include <cstdint>

namespace grilou {

class Host;

// Timer ticks per second of the PC's system timer.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

class Clock {
public:
    explicit Clock(Host& host) : host_(host) {}

    // Ticks counted from the start of the program; never goes back.
    std::int64_t tick() const;
    // Seconds since midnight with hundredths, 0 <= value < 86400.
    float clockSeconds() const;
    // The elapsed-time deadline (for Host::idleUntil) at which tick() reaches the given tick.
    double deadlineOfTick(std::int64_t tick) const;

private:
    Host& host_;
};

// The time of day of a tick count, as the game reads it.
float clockSecondsOfTick(double startTimeOfDay, std::int64_t tick);

}  // namespace grilou
