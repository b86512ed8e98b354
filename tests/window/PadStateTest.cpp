// SPDX-License-Identifier: GPL-3.0-or-later
// What the pad's held controls type, and when.

#include <gtest/gtest.h>

#include "host/Keys.h"
#include "platform/window/PadState.h"

namespace grilou::window {
namespace {

using Keys = std::vector<std::string>;

TEST(PadStick, PushesOutsideTheDeadZoneAndLetsGoWellInside) {
    using D = std::optional<Direction>;
    struct Case {
        int x, y;
        D before, after;
    };
    const Case cases[] = {
        {0, 0, {}, {}},
        {kStickPush - 1, 0, {}, {}},                               // inside the dead zone
        {kStickPush, 0, {}, Direction::Right},                     // out of it
        {0, -32768, {}, Direction::Up},                            // the full push, y upwards
        {-20000, 25000, {}, Direction::Down},                      // the stronger axis wins
        {kStickLetGo + 1, 0, Direction::Right, Direction::Right},  // easing back is no new push
        {kStickLetGo, 0, Direction::Right, {}},                    // let go
        {20000, 30000, Direction::Right, Direction::Right},        // swinging round keeps the push
        {0, 30000, Direction::Right, Direction::Down},             // until it leaves the direction
    };
    for (const Case& c : cases) EXPECT_EQ(stickDirection(c.x, c.y, c.before), c.after) << c.x << "," << c.y;
}

TEST(PadState, AHeldArrowRepeatsAsAHeldKeyDoesUntilLetGo) {
    PadState pad;
    Keys keys;
    pad.pressArrow(Direction::Down, 10, keys);
    EXPECT_EQ(keys, Keys{keys::kDown});
    EXPECT_DOUBLE_EQ(pad.nextDue(), 10 + kRepeatDelay);
    pad.typeDue(10.4, keys);
    EXPECT_EQ(keys.size(), 1u);
    pad.typeDue(10 + kRepeatDelay, keys);
    pad.typeDue(10 + kRepeatDelay + kRepeatInterval, keys);
    EXPECT_EQ(keys, (Keys{keys::kDown, keys::kDown, keys::kDown}));
    // A game that kept the host busy gets one repeat, not a burst.
    pad.typeDue(20, keys);
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_DOUBLE_EQ(pad.nextDue(), 20 + kRepeatInterval);
    // Another arrow pressed takes over; letting go of the first changes nothing.
    keys.clear();
    pad.pressArrow(Direction::Left, 21, keys);
    pad.releaseArrow(Direction::Down);
    pad.typeDue(21 + kRepeatDelay, keys);
    EXPECT_EQ(keys, (Keys{keys::kLeft, keys::kLeft}));
    pad.releaseArrow(Direction::Left);
    EXPECT_EQ(pad.nextDue(), std::numeric_limits<double>::infinity());
}

TEST(PadState, TheStickTypesOneArrowAPushThenRepeatsWhileHeld) {
    PadState pad;
    Keys keys;
    pad.moveStick(32767, 0, 0, keys);
    pad.moveStick(30000, 1000, 0.1, keys);  // still the same push
    EXPECT_EQ(keys, Keys{keys::kRight});
    pad.typeDue(kRepeatDelay, keys);
    EXPECT_EQ(keys.size(), 2u);
    pad.moveStick(0, 0, 1, keys);
    pad.typeDue(2, keys);
    pad.moveStick(32767, 0, 3, keys);
    EXPECT_EQ(keys, (Keys{keys::kRight, keys::kRight, keys::kRight}));
}

TEST(PadState, BackQuitsOnlyOnceHeldForASecond) {
    PadState pad;
    Keys keys;
    pad.pressBack(5);
    EXPECT_DOUBLE_EQ(pad.nextDue(), 5 + kBackHoldSeconds);
    pad.typeDue(5.9, keys);
    pad.releaseBack();
    pad.typeDue(7, keys);
    EXPECT_TRUE(keys.empty());
    pad.pressBack(8);
    pad.typeDue(8 + kBackHoldSeconds, keys);
    pad.typeDue(12, keys);
    EXPECT_EQ(keys, Keys{keys::kEsc});
    // Unplugged with Back held: nothing comes.
    pad.pressBack(20);
    pad.releaseAll();
    EXPECT_EQ(pad.nextDue(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace grilou::window
