// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/PeriodicEvent.h"

#include <cmath>

#include "console/Fatal.h"

namespace grilou {

std::int64_t PeriodicEvent::ticksFor(float seconds) {
    auto n = static_cast<std::int64_t>(std::lround(seconds));
    std::int64_t fifths = n / 5;
    if (n % 5 > 2) ++fifths;
    return 18 * n + fifths;
}

void PeriodicEvent::catchUp() {
    std::int64_t now = ticks_();
    if (lastTick_ < 0) lastTick_ = now;
    std::int64_t passed = now - lastTick_;
    lastTick_ = now;
    if (state_ == State::Off || period_ <= 0 || passed <= 0) return;
    countdown_ -= passed;
    if (countdown_ <= 0) {
        pending_ = true;
        // The countdown restarts at each firing; firings that pile up make one.
        countdown_ = period_ - ((-countdown_) % period_);
    }
}

void PeriodicEvent::arm(float seconds, std::function<void()> handler) {
    if (!(seconds >= 1 && seconds <= 86400)) fail(fault::illegalFunctionCall());
    catchUp();
    period_ = ticksFor(seconds);
    countdown_ = period_;
    handler_ = std::move(handler);
}

void PeriodicEvent::switchOn() {
    catchUp();
    if (state_ == State::Off) {
        state_ = State::On;
        countdown_ = period_;
    } else if (state_ == State::Stopped) {
        state_ = State::On;
    }
}

void PeriodicEvent::switchOff() {
    catchUp();
    state_ = State::Off;
    pending_ = false;
}

void PeriodicEvent::poll() {
    catchUp();
    if (!pending_ || state_ != State::On || !handler_) return;
    pending_ = false;
    state_ = State::Stopped;
    auto handler = handler_;
    handler();
    // A handler that switched the event off leaves it off; otherwise the stop
    // ends and a firing that came meanwhile is delivered at the next poll.
    // (A handler that never returns leaves the event stopped.)
    if (state_ == State::Stopped) state_ = State::On;
}

std::int64_t PeriodicEvent::nextFiringTick() {
    catchUp();
    if (state_ == State::Off || period_ <= 0) return -1;
    if (pending_) return state_ == State::On ? lastTick_ : -1;
    return lastTick_ + countdown_;
}

}  // namespace grilou
