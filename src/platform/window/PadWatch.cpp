// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/PadWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace grilou::window {
namespace {

// A pad plugged in shows in /dev/input before the system has set it up
// (its permissions, its udev record): the window looks again this long after.
constexpr int kSettleMilliseconds = 1000;

// Reads whatever is waiting, to be woken again only by what comes next.
void drain(int fd) {
    std::array<char, 4096> buffer{};
    while (::read(fd, buffer.data(), buffer.size()) > 0) {}
}

void closeAll(std::vector<int>& fds) {
    for (int fd : fds) ::close(fd);
    fds.clear();
}

}  // namespace

PadWatch::PadWatch(std::function<void()> wake) : wake_(std::move(wake)) {
    if (::pipe2(control_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    thread_ = std::thread([this] { run(); });
}

PadWatch::~PadWatch() {
    if (control_[1] >= 0) ::close(control_[1]);
    if (thread_.joinable()) thread_.join();
    if (control_[0] >= 0) ::close(control_[0]);
}

void PadWatch::watch(std::vector<std::string> paths) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        paths_ = std::move(paths);
    }
    const char byte = 1;
    if (control_[1] >= 0) (void)!::write(control_[1], &byte, 1);
}

void PadWatch::run() {
    const int devices = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (devices >= 0) ::inotify_add_watch(devices, "/dev/input", IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO);
    std::vector<int> pads;
    bool settling = false;
    for (;;) {
        std::vector<pollfd> waits{{control_[0], POLLIN, 0}, {devices, POLLIN, 0}};
        for (int fd : pads) waits.push_back({fd, POLLIN, 0});
        const int ready = ::poll(waits.data(), waits.size(), settling ? kSettleMilliseconds : -1);
        if (ready < 0) continue;  // a signal
        bool stirred = ready == 0;
        settling = false;
        for (std::size_t i = 2; i < waits.size(); ++i) {
            if (waits[i].revents == 0) continue;
            stirred = true;
            drain(waits[i].fd);
            // A pad unplugged stays readable at its end: no more waits on it.
            if ((waits[i].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                ::close(waits[i].fd);
                std::erase(pads, waits[i].fd);
            }
        }
        if (waits[1].revents != 0) {
            drain(devices);
            stirred = settling = true;
        }
        if (waits[0].revents != 0) {
            char byte = 0;
            if (::read(control_[0], &byte, 1) == 0) break;  // the window is closing
            drain(control_[0]);
            closeAll(pads);
            const std::lock_guard<std::mutex> lock(mutex_);
            for (const std::string& path : paths_) {
                const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) pads.push_back(fd);
            }
        }
        if (stirred) wake_();
    }
    closeAll(pads);
    if (devices >= 0) ::close(devices);
}

}  // namespace grilou::window
