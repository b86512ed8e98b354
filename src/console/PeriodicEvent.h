// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3-second event that brings the random battles. The timer tick only
// counts down and marks a firing as pending; the handler runs at poll(), on
// the game's own thread, at the step boundaries of the game.

#include <cstdint>
#include <functional>

namespace grilou {

class PeriodicEvent {
public:
    using TickSource = std::function<std::int64_t()>;
    explicit PeriodicEvent(TickSource ticks) : ticks_(std::move(ticks)) {}

    // Sets the period and the handler and restarts the countdown. A period
    // outside 1..86400 seconds is a fatal error.
    void arm(float seconds, std::function<void()> handler);
    void switchOn();
    void switchOff();
    // Runs the handler when a firing is pending and the event is on and not stopped.
    void poll();

    // The tick of the next firing, or -1 when no firing is coming by itself.
    std::int64_t nextFiringTick();

    enum class State { Off, On, Stopped };
    State state() const { return state_; }
    bool pending() const { return pending_; }

    // Ticks in a period of that many seconds: 18 a second plus a fifth of a
    // tick a second, rounded (3 seconds give 55 ticks).
    static std::int64_t ticksFor(float seconds);

private:
    void catchUp();

    TickSource ticks_;
    State state_ = State::Off;
    std::int64_t period_ = 0;
    std::int64_t countdown_ = 0;
    std::int64_t lastTick_ = -1;
    bool pending_ = false;
    std::function<void()> handler_;
};

}  // namespace grilou
