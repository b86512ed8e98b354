#pragma once
// Writing a file can raise a signal instead of failing: SIGXFSZ past the
// file-size limit (ulimit -f), SIGPIPE on a pipe nobody reads. Both end the
// program by default, which would lose the write's own error and leave a
// half-written file behind. While one of these guards lives, both signals are
// ignored, so the write fails with EFBIG or EPIPE and the caller reports it.
//
// Usage: { WriteSignalsIgnored quiet; ...open, write, sync, rename... }
// The previous handlers (the terminal's, say) come back when the guard ends;
// guards may nest.

#include <csignal>

namespace grilou {

class WriteSignalsIgnored {
public:
    WriteSignalsIgnored();
    ~WriteSignalsIgnored();
    WriteSignalsIgnored(const WriteSignalsIgnored&) = delete;
    WriteSignalsIgnored& operator=(const WriteSignalsIgnored&) = delete;

private:
    struct sigaction previousFileSize_ {};
    struct sigaction previousPipe_ {};
};

}  // namespace grilou
