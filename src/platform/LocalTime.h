// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time of day of the machine, for the hosts that run on a real clock.

#include <ctime>

namespace grilou {

// Seconds since local midnight, with the fraction of the current second.
inline double localTimeOfDay() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const time_t seconds = ts.tv_sec;
    tm local{};
    ::localtime_r(&seconds, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           static_cast<double>(ts.tv_nsec) / 1e9;  // below 1e9, exact as a double
}

}  // namespace grilou
