#include "console/Clock.h"

#include <cmath>

#include "core/Host.h"

namespace grilou {

std::int64_t Clock::tick() const {
    double seconds = host_.startTimeOfDay() + host_.elapsedSeconds();
    return static_cast<std::int64_t>(std::floor(seconds * kTicksPerSecond + 1e-7));
}

float clockSecondsOfTick(std::int64_t tick) {
    double seconds = static_cast<double>(tick) / kTicksPerSecond;
    double hundredths = std::floor(seconds * 100.0 + 1e-7);
    double ofDay = std::fmod(hundredths, 8640000.0) / 100.0;
    return static_cast<float>(ofDay);
}

float Clock::clockSeconds() const { return clockSecondsOfTick(tick()); }

double Clock::deadlineOfTick(std::int64_t tick) const {
    return static_cast<double>(tick) / kTicksPerSecond - host_.startTimeOfDay() + 1e-6;
}

}  // namespace grilou
