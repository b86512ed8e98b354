// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A host for unit tests: a virtual clock that jumps to each deadline, and a
// queue of keys. A wait with no deadline and no key left is a test fault.

#include <deque>
#include <stdexcept>
#include <string>

#include "support/VirtualClock.h"

namespace grilou::test {

struct OutOfKeys : std::runtime_error {
    OutOfKeys() : std::runtime_error("the game waits for a key the test did not give") {}
};

class FakeHost : public VirtualClockHost {
public:
    explicit FakeHost(double startTimeOfDay = 12 * 3600.0) : VirtualClockHost(startTimeOfDay) {}

    std::optional<std::string> takeKey() override {
        if (keys.empty()) return std::nullopt;
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }
    void idleUntil(double deadline) override {
        if (!keys.empty() || deadline <= now) return;
        if (!hasDeadline(deadline) || deadline > limit) throw OutOfKeys();
        moveTo(deadline);
    }
    void sleepUntil(double deadline) override {
        if (deadline <= now) return;
        if (!hasDeadline(deadline) || deadline > limit) throw OutOfKeys();
        moveTo(deadline);
    }

    void type(const std::string& text) {
        for (char ch : text) keys.emplace_back(1, ch);
    }

    double limit = 1e9;  // a timed wait beyond this is a fault too
    std::deque<std::string> keys;
};

}  // namespace grilou::test
