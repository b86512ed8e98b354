/*
 * Swaps the process-wide actions for both signals on construction and restores the saved ones in
 * reverse order, so guards that nest must end innermost first.
 */
#include "console/WriteSignals.h"

namespace grilou {

namespace {

void ignore(int sig, struct sigaction& previous) {
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    ::sigaction(sig, &ignored, &previous);
}

}  // namespace

WriteSignalsIgnored::WriteSignalsIgnored() {
    ignore(SIGXFSZ, previousFileSize_);
    ignore(SIGPIPE, previousPipe_);
}

WriteSignalsIgnored::~WriteSignalsIgnored() {
    ::sigaction(SIGPIPE, &previousPipe_, nullptr);
    ::sigaction(SIGXFSZ, &previousFileSize_, nullptr);
}

}  // namespace grilou
