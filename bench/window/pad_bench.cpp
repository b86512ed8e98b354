// SPDX-License-Identifier: GPL-3.0-or-later
// pad_bench DATA_DIR: the window's wake-ups and CPU while SDL's virtual
// gamepad is plugged in, over 10 s of waiting with nothing pressed (goal: no
// wake-up but the waits' own deadlines, as without a pad) and over 5 s with
// the d-pad held (goal: one wake-up a repeated arrow). Run it under a
// display (bench/window_pad_bench.sh starts Xvfb).

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "console/ScreenModel.h"
#include "platform/window/WindowHost.h"

using namespace grilou;
using namespace grilou::window;

namespace {

struct Usage {
    long wakeUps;
    double cpuSeconds;
};

Usage usage() {
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {self.ru_nvcsw, seconds(self.ru_utime) + seconds(self.ru_stime)};
}

void report(const char* what, Usage before, Usage after, double seconds, int keys) {
    std::printf("%-34s %6.1f wake-ups/s  CPU %.3f %% of one core  %d keys\n", what,
                static_cast<double>(after.wakeUps - before.wakeUps) / seconds,
                100 * (after.cpuSeconds - before.cpuSeconds) / seconds, keys);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pad_bench DATA_DIR\n");
        return 2;
    }
    std::string error;
    auto window = WindowHost::open(argv[1], "/nonexistent", WindowOptions{}, error, Messages::french());
    if (!window) {
        std::fprintf(stderr, "pad_bench: %s\n", error.c_str());
        return 1;
    }
    // The picture screen: no cursor blinks, so only the pad could wake the window.
    ScreenModel screen;
    screen.mode = DisplayMode::Picture;
    window->attachScreen(screen);
    SDL_Joystick* pad = SDL_JoystickOpen(SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0));
    window->idleUntil(window->elapsedSeconds() + 0.5);  // the pad's arrival
    auto measure = [&](const char* what, double seconds) {
        const Usage before = usage();
        const double end = window->elapsedSeconds() + seconds;
        int keys = 0;
        while (window->elapsedSeconds() < end) {
            window->idleUntil(end);
            while (window->takeKey()) ++keys;
        }
        report(what, before, usage(), seconds, keys);
    };
    measure("pad plugged in, nothing pressed", 10);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    window->padStirred();
    measure("d-pad held", 5);
    SDL_JoystickClose(pad);
    return 0;
}
