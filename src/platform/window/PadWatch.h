// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wakes the window when a gamepad has something to tell, so that SDL need
// not poll the pads (it would wake a thousand times a second while one is
// plugged in): a thread sleeps in poll() on the open pads' device files and
// on /dev/input, where pads come and go, and calls `wake` when one stirs.
// The window then lets SDL read the pads.

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace grilou::window {

class PadWatch {
public:
    // `wake` is called on the watching thread.
    explicit PadWatch(std::function<void()> wake);
    ~PadWatch();
    PadWatch(const PadWatch&) = delete;
    PadWatch& operator=(const PadWatch&) = delete;

    // The device files of the pads open now (those SDL names; a virtual pad
    // has none).
    void watch(std::vector<std::string> paths);

private:
    void run();

    std::function<void()> wake_;
    int control_[2] = {-1, -1};  // a byte: read the paths again; closed: stop
    std::mutex mutex_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

}  // namespace grilou::window
