// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records a game as a script-mode file while a person plays it, on any host
// (the terminal, the window, the script host itself).
//
// The game sees this host's clock, which moves only at the idle point and
// exactly as the script host's virtual clock will move when it plays the
// recording: to the game's deadline when nothing came, to a key's recorded
// arrival when one came. Keys reach the buffer only there too. So the replay
// puts every key between the same polls and firings as in play, and every
// clock reading of the game is the same to the last bit.

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/Host.h"
#include "platform/script/SaveFileLine.h"

namespace grilou {

class RecordingHost final : public Host {
public:
    // Writes the first lines at once: the version and the inner host's time
    // of day at start, to the hundredth, then one `savefile` line for each
    // saved game carried.
    RecordingHost(Host& inner, std::ostream& file, const std::string& version,
                  const std::vector<SaveFileArguments>& savedGames = {});

    double elapsedSeconds() override { return now_; }
    // The inner host's time of day at start, cut to the hundredth the first
    // line names, so that the replay's clock reads the same.
    double startTimeOfDay() override { return startTimeOfDay_; }
    std::optional<std::string> takeKey() override;
    void idleUntil(double elapsedDeadline) override;
    void sleepUntil(double elapsedDeadline) override;
    void bell() override { inner_.bell(); }
    void typingEntry(bool typing, EntryPurpose purpose) override { inner_.typingEntry(typing, purpose); }

    // True once a line could not be written (a full disk, a closed pipe).
    bool writeFailed() const;

private:
    // Waits on the inner host for a key or the deadline, and writes down the
    // keys that came.
    void stepTowards(double deadline);
    void waitOnInner(double elapsedDeadline);
    void record(const std::vector<std::string>& codes, double arrival);
    void writeLine(const std::string& line);

    Host& inner_;
    std::ostream& file_;
    double startTimeOfDay_ = 0;
    double now_ = 0;
    // Where the waits written so far add up to, summed as the script host sums
    // them, and the same in whole microseconds.
    double linesEnd_ = 0;
    long long linesEndMicros_ = 0;
    std::deque<std::string> written_;  // keys written down, to reach the buffer at linesEnd_
    std::deque<std::string> keys_;     // the game's keyboard buffer
};

}  // namespace grilou
