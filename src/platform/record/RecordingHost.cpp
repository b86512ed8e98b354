// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/RecordingHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "platform/record/RecordingLines.h"
#include "platform/script/ScriptHost.h"

namespace grilou {

namespace {

// The longest `wait` a script may hold; longer pauses take several lines.
constexpr long long kLongestWaitMicros = 10000000LL * 1000000LL;

// The host's rule: a deadline that is infinite, not a number or beyond any
// real time is no deadline.
double deadlineOrNone(double deadline) {
    if (hasDeadline(deadline)) return deadline;
    return kNoDeadline;
}

}  // namespace

RecordingHost::RecordingHost(Host& inner, std::ostream& file, const std::string& version,
                             const std::vector<SaveFileArguments>& savedGames)
    : inner_(inner), file_(file) {
    auto hundredths = static_cast<long long>(std::floor(inner_.startTimeOfDay() * 100.0));
    hundredths = std::clamp(hundredths, 0LL, 8639999LL);
    // Read back as the script mode reads --clock, so both clocks agree to the bit.
    startTimeOfDay_ = parseClockOption(clockText(hundredths));
    writeLine(recordingHeader(version, hundredths));
    for (const auto& saved : savedGames) writeLine(saveFileLine(saved.name, saved.bytes));
}

bool RecordingHost::writeFailed() const { return !file_.good(); }

std::optional<std::string> RecordingHost::takeKey() {
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

// The steps below are those of the script host playing the recording: the
// clock runs to the end of the last wait written (or to the deadline, if that
// comes first), then the keys written after that wait enter the buffer. Only
// when nothing written is left to play does it wait on the inner host.
void RecordingHost::idleUntil(double elapsedDeadline) {
    const double deadline = deadlineOrNone(elapsedDeadline);
    while (keys_.empty() && deadline > now_) stepTowards(deadline);
}

void RecordingHost::sleepUntil(double elapsedDeadline) {
    const double deadline = deadlineOrNone(elapsedDeadline);
    while (deadline > now_) stepTowards(deadline);
}

// One step of either wait: the clock runs on through what is written, then
// the keys written after it enter the buffer, and only then does the inner
// host wait.
void RecordingHost::stepTowards(double deadline) {
    if (linesEnd_ > now_) {
        now_ = std::min(deadline, linesEnd_);
    } else if (!written_.empty()) {
        keys_.insert(keys_.end(), written_.begin(), written_.end());
        written_.clear();
    } else {
        waitOnInner(deadline);
    }
}

// The inner host is always asked to wake on keys, even for a timed wait, so
// that a key typed during a timed wait is written down at the moment it came
// and is in the buffer when the wait ends, as it would be without recording.
void RecordingHost::waitOnInner(double deadline) {
    inner_.idleUntil(deadline);
    std::vector<std::string> codes;
    while (auto code = inner_.takeKey()) codes.push_back(std::move(*code));
    const double arrival = inner_.elapsedSeconds();
    if (!codes.empty()) record(codes, arrival);
    else if (arrival >= deadline) now_ = deadline;
}

void RecordingHost::record(const std::vector<std::string>& codes, double arrival) {
    // A key the script mode cannot name would make the replay differ: it is
    // left out of the game as well.
    std::vector<std::string> kept;
    for (const auto& code : codes) {
        if (scriptKeyName(code)) kept.push_back(code);
        else
            writeLine("# left out a key the script mode cannot name (code " +
                      std::to_string(static_cast<unsigned char>(code[0])) + ")");
    }
    if (kept.empty()) return;

    long long micros = std::max(std::llround(arrival * 1e6), linesEndMicros_);
    while (micros - linesEndMicros_ > kLongestWaitMicros) {
        writeLine("wait " + waitArgument(kLongestWaitMicros));
        linesEnd_ += std::strtod(waitArgument(kLongestWaitMicros).c_str(), nullptr);
        linesEndMicros_ += kLongestWaitMicros;
    }
    // The keys may not come before a deadline the game's clock has already
    // reached: the first microsecond whose sum is not behind it.
    double end = linesEnd_;
    for (;; ++micros) {
        end = micros == linesEndMicros_
                  ? linesEnd_
                  : linesEnd_ + std::strtod(waitArgument(micros - linesEndMicros_).c_str(), nullptr);
        if (end >= now_) break;
    }
    if (micros > linesEndMicros_) writeLine("wait " + waitArgument(micros - linesEndMicros_));
    writeLine(scriptLineForKeys(kept));
    linesEnd_ = end;
    linesEndMicros_ = micros;
    written_.insert(written_.end(), kept.begin(), kept.end());
}

void RecordingHost::writeLine(const std::string& line) {
    // Flushed line by line: a game cut short by a fault or a signal leaves
    // its recording up to that moment.
    file_ << line << '\n' << std::flush;
}

}  // namespace grilou
