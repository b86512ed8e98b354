// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a song loops. Game MIDI files mark the tick a song goes back to when
// it reaches its end with a Marker meta event "loopStart" or with controller
// 111; a file with neither plays once.

#include <string_view>

namespace grilou {

struct SongLoop {
    long loopTick = -1;     // -1: the song plays once
    long endTick = 0;       // the last end of track, in ticks
    double endSeconds = 0;  // the same, in seconds from the start
    bool loops() const { return loopTick >= 0 && loopTick < endTick; }
};

// Reads the loop point and the length of a standard MIDI file. A file that
// cannot be read through gives a song that plays once.
SongLoop findSongLoop(std::string_view bytes);

}  // namespace grilou
