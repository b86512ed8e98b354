// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a gamepad's held controls type, apart from the pad itself (no SDL):
// the d-pad and the left stick are the arrows, one arrow a push and then
// repeating while held, as a held key does; Back held for a second is Esc.
// The host tells it what was pressed and when, and wakes when nextDue() says.

#include <optional>
#include <string>
#include <vector>

namespace grilou::window {

enum class Direction { Up, Down, Left, Right };

// The arrow key code of a direction.
std::string arrowKey(Direction direction);

// A held arrow repeats after half a second, then 25 times a second.
constexpr double kRepeatDelay = 0.5;
constexpr double kRepeatInterval = 0.04;
// How long Back is held before it quits.
constexpr double kBackHoldSeconds = 1.0;
// The stick pushes an arrow once it leaves the dead zone along one axis, and
// lets it go once it falls back well inside (so that a stick resting near the
// edge does not type a row of arrows).
constexpr int kStickPush = 16000;
constexpr int kStickLetGo = 10000;

// The stick's direction from its axes (-32768..32767, y growing downwards),
// given the direction it held before.
std::optional<Direction> stickDirection(int x, int y, std::optional<Direction> before);

class PadState {
public:
    // The d-pad: the arrow at once, then its repeats until released.
    void pressArrow(Direction direction, double now, std::vector<std::string>& keys);
    void releaseArrow(Direction direction);
    // The left stick moved: a push into a new direction types its arrow.
    void moveStick(int x, int y, double now, std::vector<std::string>& keys);
    void pressBack(double now);
    void releaseBack();
    // Forgets everything held (the pad was unplugged).
    void releaseAll();

    // The keys whose time has come: a repeat, Esc once Back was held long enough.
    void typeDue(double now, std::vector<std::string>& keys);
    // When typeDue next has something to type; infinity when nothing is held.
    double nextDue() const;

private:
    enum class Source { DPad, Stick };
    void hold(Source source, Direction direction, double now, std::vector<std::string>& keys);
    void letGo(Source source, Direction direction);

    std::optional<Direction> stick_;
    // The arrow that repeats: the one pressed last, while it is held.
    std::optional<Direction> held_;
    Source heldBy_ = Source::DPad;
    double nextRepeat_ = 0;
    std::optional<double> backQuitsAt_;
};

}  // namespace grilou::window
