// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/Clock.h"

#include <cmath>

#include "host/Host.h"

namespace grilou {

// Ticks are counted from the start of the program, so that the clock reads
// exactly the start time of day before the first tick.
std::int64_t Clock::tick() const {
    return static_cast<std::int64_t>(std::floor(host_.elapsedSeconds() * kTicksPerSecond + 1e-7));
}

float clockSecondsOfTick(double startTimeOfDay, std::int64_t tick) {
    double seconds = startTimeOfDay + static_cast<double>(tick) / kTicksPerSecond;
    double hundredths = std::floor(seconds * 100.0 + 1e-6);
    return static_cast<float>(std::fmod(hundredths, 8640000.0) / 100.0);
}

float Clock::clockSeconds() const { return clockSecondsOfTick(host_.startTimeOfDay(), tick()); }

double Clock::deadlineOfTick(std::int64_t tick) const { return static_cast<double>(tick) / kTicksPerSecond + 1e-6; }

}  // namespace grilou
