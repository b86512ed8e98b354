// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file without the signals a failed write can raise.

#include <csignal>

namespace grilou {

// Writing beyond the file-size limit, or into a closed pipe, would end the
// program by a signal; ignored, the write fails with its error instead.
class WriteSignalsIgnored {
public:
    WriteSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &oldFileSize_);
        ::sigaction(SIGPIPE, &ignore, &oldPipe_);
    }
    ~WriteSignalsIgnored() {
        ::sigaction(SIGXFSZ, &oldFileSize_, nullptr);
        ::sigaction(SIGPIPE, &oldPipe_, nullptr);
    }
    WriteSignalsIgnored(const WriteSignalsIgnored&) = delete;
    WriteSignalsIgnored& operator=(const WriteSignalsIgnored&) = delete;

private:
    struct sigaction oldFileSize_ {};
    struct sigaction oldPipe_ {};
};

}  // namespace grilou
