// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a recorded game: the game runs on the recording's host (the script
// host playing the recording on its virtual clock), and this host holds each
// moment back until the real clock, sped up `speed` times, has caught up with
// it, showing the screen on a real host meanwhile. So what is shown is the
// headless replay itself, at the pace it was played.

#include "host/Host.h"

namespace grilou {

// A key was pressed on the real host: the replay stops.
struct ReplayStopped {};

class ReplayHost final : public Host {
public:
    ReplayHost(Host& recording, Host& screen, double speed);

    double elapsedSeconds() override { return recording_.elapsedSeconds(); }
    double startTimeOfDay() override { return recording_.startTimeOfDay(); }
    std::optional<std::string> takeKey() override { return recording_.takeKey(); }
    void idleUntil(double elapsedDeadline) override;
    void sleepUntil(double elapsedDeadline) override;
    void bell() override { screen_.bell(); }

private:
    // Waits on the real host until its clock reaches the recording's moment.
    void keepPace();

    Host& recording_;
    Host& screen_;
    double speed_;
    double realStart_;
};

}  // namespace grilou
