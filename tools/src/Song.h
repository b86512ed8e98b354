// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Songs written in a small music text (tempo, then one line block per
// instrument in a macro-language of notes), and the standard MIDI files made
// from them. The notation is described in tools/songs/README.md.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct NoteEvent {
    std::uint32_t tick = 0;
    std::uint32_t length = 0;
    int key = 60;
    int velocity = 90;
};

struct SongTrack {
    std::string name;
    int channel = 0;
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<NoteEvent> notes;
    std::uint32_t endTick = 0;
};

struct TempoChange {
    std::uint32_t tick = 0;
    double bpm = 120;
};

struct Song {
    std::string title;
    int beatsPerBar = 4;
    int beatUnit = 4;
    std::vector<TempoChange> tempos;
    std::vector<SongTrack> tracks;
    // Where a looping song goes back to when it reaches its end; none for a
    // song that plays once.
    std::optional<std::uint32_t> loopTick;
};

constexpr int kTicksPerQuarter = 480;

// The Marker text that game MIDI files use for the tick a loop goes back to.
inline constexpr const char* kLoopStartMarker = "loopStart";

// Reads the music text. On a fault, error gets "line N: what" and the
// result is empty.
Song parseSong(std::string_view text, std::string& error);

// The standard MIDI file, format 1: a conductor track with the tempo, the
// metre and, for a looping song, a Marker "loopStart" at the loop tick; then
// one track per instrument.
std::string writeMidi(const Song& song);

}  // namespace datatools
