// SPDX-License-Identifier: GPL-3.0-or-later
// The recording host against the script host that replays its recording: a
// host that wakes up late, as real ones do, with keys coming while the game
// idles, right after a deadline and during timed waits; the game must see the
// same clock readings and the same keys at the same moments in both.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "host/Keys.h"
#include "platform/record/RecordingHost.h"
#include "platform/record/ScriptHeader.h"
#include "platform/script/ScriptHost.h"
#include "support/VirtualClock.h"

namespace grilou {
namespace {

// Keys come at given moments; every wake-up is `lateness` late.
class LateHost final : public test::VirtualClockHost {
public:
    LateHost(std::vector<std::pair<double, std::string>> arrivals, double lateness, double startTimeOfDay)
        : VirtualClockHost(startTimeOfDay), arrivals_(std::move(arrivals)), lateness_(lateness) {}

    std::optional<std::string> takeKey() override {
        if (next_ == arrivals_.size() || arrivals_[next_].first > now) return std::nullopt;
        return arrivals_[next_++].second;
    }
    void idleUntil(double deadline) override {
        double keyAt = next_ < arrivals_.size() ? arrivals_[next_].first : std::numeric_limits<double>::infinity();
        if (keyAt <= now) return;
        double wake = std::min(deadline, keyAt);
        ASSERT_TRUE(std::isfinite(wake)) << "a wait that would never end";
        moveTo(std::max(now, wake) + lateness_);
    }
    void sleepUntil(double /*elapsedDeadline*/) override { FAIL() << "the recording host waits on keys too"; }

private:
    std::vector<std::pair<double, std::string>> arrivals_;
    std::size_t next_ = 0;
    double lateness_;
};

// A game in miniature: idles to deadlines a tenth of a second apart, with a
// timed wait now and then, and writes down every clock reading and key.
std::string play(Host& host) {
    std::ostringstream log;
    log << std::hexfloat << "start " << host.startTimeOfDay() << '\n';
    double deadline = 0.1 + 1e-6;
    for (int step = 0; step < 40; ++step) {
        if (step % 5 == 4) {
            host.sleepUntil(host.elapsedSeconds() + 0.07);
            log << "slept ";
        } else {
            host.idleUntil(deadline);
        }
        log << host.elapsedSeconds();
        while (auto key = host.takeKey()) log << ' ' << (*key == keys::kUp ? "up" : *key);
        log << '\n';
        while (host.elapsedSeconds() >= deadline) deadline += 0.1;
    }
    return log.str();
}

TEST(RecordingHost, TheReplaySeesWhatThePlayerSaw) {
    LateHost player({{0.0234, "a"},
                     {0.1, keys::kUp},  // at a deadline: found on the late wake-up
                     {0.15, "b"},
                     {0.15, "c"},       // two keys together
                     {0.4305, "\x01"},  // a control key the script mode cannot name
                     {0.4306, "d"},
                     {0.45, "e"},  // during a timed wait
                     {1.2, " "},
                     {2.7, "f"}},
                    0.004, 23 * 3600 + 59 * 60 + 59.987);
    std::ostringstream file;
    RecordingHost recording(player, file, "9.9");
    std::string played = play(recording);

    std::istringstream recorded(file.str() + "wait 100\n");
    ScriptHeader header(recorded);
    ASSERT_TRUE(header.clock());
    EXPECT_EQ(*header.clock(), "23:59:59.98");
    std::ostringstream answers;
    ScriptHost replay(header.script(), answers, parseClockOption(*header.clock()));
    EXPECT_EQ(play(replay), played) << file.str();

    EXPECT_EQ(played.find('\x01'), std::string::npos) << "a key left out of the recording reached the game";
    EXPECT_NE(file.str().find("# left out a key the script mode cannot name (code 1)"), std::string::npos);
}

}  // namespace
}  // namespace grilou
