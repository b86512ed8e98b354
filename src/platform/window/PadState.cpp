// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/PadState.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "host/Keys.h"

namespace grilou::window {

// Turns pad events into key codes appended to the caller's vector. Pushes of the d-pad and of the
// stick meet in hold(), which types the arrow at once and makes it the single one that repeats.
// Nothing here reads a clock: the caller passes the time in, and repeats and Esc come out only
// when typeDue() is called.
std::string arrowKey(Direction direction) {
    switch (direction) {
    case Direction::Up: return keys::kUp;
    case Direction::Down: return keys::kDown;
    case Direction::Left: return keys::kLeft;
    case Direction::Right: return keys::kRight;
    }
    return keys::kUp;
}

namespace {

// How far the stick leans towards a direction.
int leaning(Direction direction, int x, int y) {
    switch (direction) {
    case Direction::Up: return -y;
    case Direction::Down: return y;
    case Direction::Left: return -x;
    case Direction::Right: return x;
    }
    return 0;
}

}  // namespace

std::optional<Direction> stickDirection(int x, int y, std::optional<Direction> before) {
    // The held direction is tried first, against the lower limit: a stick pushed Right stays Right
    // at x = 12000, though from rest it needs 16000.
    if (before && leaning(*before, x, y) > kStickLetGo) return before;
    if (std::max(std::abs(x), std::abs(y)) < kStickPush) return std::nullopt;
    // On an exact diagonal the vertical axis wins.
    if (std::abs(x) > std::abs(y)) return x < 0 ? Direction::Left : Direction::Right;
    return y < 0 ? Direction::Up : Direction::Down;
}

void PadState::hold(Source source, Direction direction, double now, std::vector<std::string>& keys) {
    keys.push_back(arrowKey(direction));
    held_ = direction;
    heldBy_ = source;
    nextRepeat_ = now + kRepeatDelay;
}

void PadState::letGo(Source source, Direction direction) {
    // Both must match: with Left held on the d-pad and then Up pushed on the stick, releasing Left
    // leaves Up repeating. Letting go of Up then ends the repeats, even if Left is still down.
    if (held_ == direction && heldBy_ == source) held_.reset();
}

void PadState::pressArrow(Direction direction, double now, std::vector<std::string>& keys) {
    hold(Source::DPad, direction, now, keys);
}

void PadState::releaseArrow(Direction direction) { letGo(Source::DPad, direction); }

void PadState::moveStick(int x, int y, double now, std::vector<std::string>& keys) {
    const std::optional<Direction> pushed = stickDirection(x, y, stick_);
    // Moves within one direction stop here; going on would type the arrow again and restart its
    // delay.
    if (pushed == stick_) return;
    if (stick_) letGo(Source::Stick, *stick_);
    stick_ = pushed;
    if (pushed) hold(Source::Stick, *pushed, now, keys);
}

void PadState::pressBack(double now) { backQuitsAt_ = now + kBackHoldSeconds; }

void PadState::releaseBack() { backQuitsAt_.reset(); }

void PadState::releaseAll() {
    stick_.reset();
    held_.reset();
    backQuitsAt_.reset();
}

void PadState::typeDue(double now, std::vector<std::string>& keys) {
    if (held_ && now >= nextRepeat_) {
        keys.push_back(arrowKey(*held_));
        // Counted from now: a game that was busy gets no burst of arrows.
        nextRepeat_ = now + kRepeatInterval;
    }
    if (backQuitsAt_ && now >= *backQuitsAt_) {
        keys.push_back(keys::kEsc);
        // Cleared so that a Back still held types one Esc, not one at each call.
        backQuitsAt_.reset();
    }
}

double PadState::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    if (held_) due = nextRepeat_;
    if (backQuitsAt_) due = std::min(due, *backQuitsAt_);
    return due;
}

}  // namespace grilou::window
