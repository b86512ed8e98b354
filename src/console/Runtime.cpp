#include "console/Runtime.h"

#include <limits>

#include "core/Host.h"

namespace grilou {

Runtime::Runtime(Host& host)
    : host_(host), clock_(host), event_([this] { return clock_.tick(); }) {}

void Runtime::idle() {
    std::int64_t firing = event_.nextFiringTick();
    double deadline = firing < 0 ? std::numeric_limits<double>::infinity()
                                 : clock_.deadlineOfTick(firing);
    host_.idleUntil(deadline);
}

void Runtime::idleTick() {
    std::int64_t next = clock_.tick() + 1;
    std::int64_t firing = event_.nextFiringTick();
    if (firing >= 0 && firing < next) next = firing;
    host_.sleepUntil(clock_.deadlineOfTick(next));
}

}  // namespace grilou
