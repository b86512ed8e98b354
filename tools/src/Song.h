#pragma once
// Songs written in a small music text (tempo, then one line block per
// instrument in a macro-language of notes), and the standard MIDI files made
// from them. The notation is described in tools/songs/README.md.

#include <cstdint>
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
};

constexpr int kTicksPerQuarter = 480;

// Reads the music text. On a fault, error gets "line N: what" and the
// result is empty.
Song parseSong(std::string_view text, std::string& error);

// The standard MIDI file, format 1: a conductor track with the tempo and
// metre, then one track per instrument.
std::string writeMidi(const Song& song);

}  // namespace datatools
