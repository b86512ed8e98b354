// SPDX-License-Identifier: GPL-3.0-or-later
// The clock, the random sequence and the periodic event's timing rules, on a
// virtual clock.

#include <gtest/gtest.h>

#include <cmath>

#include "console/Runtime.h"
#include "support/FakeHost.h"

namespace grilou {
namespace {

// Floats between 0.5 and 1 lie about 6e-8 apart, so a tolerance of 5e-8 does not let even the
// neighbouring float pass there.
TEST(RandomUnit, SameSequenceEveryRun) {
    RandomUnit random;
    for (float expected : {0.7055475f, 0.5334240f, 0.5795186f, 0.2895625f, 0.3019480f})
        EXPECT_NEAR(random.next(), expected, 5e-8);
}

// The host goes from 86399.9 s to 0.2 s, across the 86400 s of a day, and the clock has to follow
// it down rather than hold its highest reading.
TEST(Clock, FallsBackToZeroAtMidnight) {
    test::FakeHost host(86399.9);
    Clock clock(host);
    EXPECT_GT(clock.clockSeconds(), 86399.5f);
    host.now = 0.2;
    EXPECT_LT(clock.clockSeconds(), 0.2f);
}

// Three seconds are about 54.6 timer ticks, and the period is a whole number of them.
TEST(PeriodicEvent, ArmingThreeSecondsGives55Ticks) { EXPECT_EQ(PeriodicEvent::ticksFor(3), 55); }

// Runs the virtual clock tick by tick and records the tick of every delivery.
struct EventTest : ::testing::Test {
    test::FakeHost host;
    // The runtime keeps to this host, so the host must be declared, and thereby built, before it.
    Runtime runtime{host};
    std::vector<std::int64_t> deliveries;
    std::function<void()> extra;

    std::int64_t now() { return runtime.clock().tick(); }
    // Polling at each tick lets a delivery be recorded at the tick it is due. The current tick is
    // read anew on each step, so a handler may call this too and the outer loop carries on from
    // where it left the clock.
    void runTicks(int count) {
        for (int i = 0; i < count; ++i) {
            host.now = runtime.clock().deadlineOfTick(now() + 1);
            runtime.poll();
        }
    }
    void armRecording() {
        // The tick is recorded before the extra step runs, so extra already finds its own delivery
        // counted.
        runtime.event().arm(3, [this] {
            deliveries.push_back(now());
            if (extra) extra();
        });
    }
};

TEST_F(EventTest, FiresEvery55Ticks) {
    runtime.event().switchOn();
    armRecording();
    std::int64_t start = now();
    // Firings fall at 55, 110 and 165 ticks; the fourth would need 220.
    runTicks(200);
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0] - start, 55);
    EXPECT_EQ(deliveries[1] - deliveries[0], 55);
}

TEST_F(EventTest, SwitchOnStartsAFullPeriod) {
    runtime.event().switchOn();
    armRecording();
    runtime.event().switchOff();
    runTicks(182);  // ten seconds off
    runtime.event().switchOn();
    std::int64_t on = now();
    runTicks(60);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0] - on, 55);
}

TEST_F(EventTest, ArmingAgainRestartsTheCountdown) {
    runtime.event().switchOn();
    armRecording();
    runTicks(55);
    // Without the second arming the next firing would come 19 ticks later, at 110. Counted from
    // the arming it comes after 55.
    runTicks(36);  // two seconds after the firing
    armRecording();
    std::int64_t armed = now();
    runTicks(60);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1] - armed, 55);
}

TEST_F(EventTest, ALongHandlerGivesOneDeliveryThenTheRhythmGoesOn) {
    runtime.event().switchOn();
    armRecording();
    extra = [this] {
        // The handler enters at tick 55 and returns at 146, so the firing due at 110 falls inside
        // it. The following poll delivers that one, and the next comes at 165, not at 146 + 55.
        // The size check keeps later deliveries short.
        if (deliveries.size() == 1) runTicks(91);  // five seconds inside the handler
    };
    runTicks(55);
    ASSERT_EQ(deliveries.size(), 1u);
    runtime.poll();
    ASSERT_EQ(deliveries.size(), 2u) << "the firing that came during the handler follows at once";
    runTicks(60);
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ((deliveries[2] - deliveries[0]) % 55, 0) << "counted from the firings, not from the return";
}

TEST_F(EventTest, SwitchOffInTheHandlerHolds) {
    runtime.event().switchOn();
    armRecording();
    extra = [this] { runtime.event().switchOff(); };
    // This is time for five periods, so a handler's return that switched the event on again would
    // show up as more deliveries.
    runTicks(300);
    EXPECT_EQ(deliveries.size(), 1u);
}

}  // namespace
}  // namespace grilou
