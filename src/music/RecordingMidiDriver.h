// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MIDI driver that plays nothing and writes down every request instead, as
// the lines the script mode's `music` command prints:
//     music load midi\debut.mid
//     music start
//     music stop
// The load line holds the path as the game built it (without its final NUL),
// in the game's own bytes.

#include <string>
#include <vector>

#include "music/MidiDriver.h"

namespace grilou {

class RecordingMidiDriver : public MidiDriver {
public:
    void load(const std::string& hostPath, const std::string& gamePath) override;
    void start() override;
    void stop() override;

    // The requests made since the previous call, oldest first.
    std::vector<std::string> takeRequests();

private:
    std::vector<std::string> requests_;
};

}  // namespace grilou
