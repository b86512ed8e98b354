// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open file descriptor, closed when it goes, so that no way out of a
// function that writes a file leaves one open.

#include <unistd.h>

namespace grilou {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, to see whether the last writes failed.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace grilou
