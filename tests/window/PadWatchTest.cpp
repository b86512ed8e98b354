// SPDX-License-Identifier: GPL-3.0-or-later
// The pads' watcher wakes the window when a pad's device file has something
// to read, once for what came, and stops waiting on a file whose writer went.
// A FIFO stands in for the pad's device file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/window/PadWatch.h"

namespace grilou::window {
namespace {

class Wakes {
public:
    void wake() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    // The wakes counted once `want` came, or after a second without them.
    int waitFor(int want) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(1), [&] { return count_ >= want; });
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

TEST(PadWatch, WakesOnceForWhatThePadSends) {
    const std::filesystem::path fifo =
        std::filesystem::temp_directory_path() / ("grilou-padwatch-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Wakes wakes;
    {
        PadWatch watch([&] { wakes.wake(); });
        watch.watch({fifo.string()});
        const int pad = ::open(fifo.c_str(), O_WRONLY);  // waits for the watcher's own opening
        ASSERT_GE(pad, 0);
        ASSERT_EQ(::write(pad, "event", 5), 5);
        EXPECT_EQ(wakes.waitFor(1), 1);
        // Read once, the file wakes no one until it sends again.
        EXPECT_EQ(wakes.waitFor(2), 1);
        ASSERT_EQ(::write(pad, "event", 5), 5);
        EXPECT_EQ(wakes.waitFor(2), 2);
        // Unplugged: one last wake, then no wait on it any more.
        ::close(pad);
        EXPECT_EQ(wakes.waitFor(3), 3);
        EXPECT_EQ(wakes.waitFor(4), 3);
    }
    std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace grilou::window
