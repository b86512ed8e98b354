// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back a standard MIDI file: its structure is checked event by
// event, and its playing time is worked out from the tempo map.

#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct MidiSummary {
    int format = -1;
    int trackCount = 0;
    int division = 0;
    int noteCount = 0;
    double seconds = 0;         // from the start to the last end of track
    std::vector<int> programs;  // every program change seen
    long endTick = 0;           // the last end of track
    long loopTick = -1;         // a Marker "loopStart" or controller 111; -1: none
    std::vector<std::string> problems;
};

MidiSummary readMidi(std::string_view bytes);

}  // namespace datatools
