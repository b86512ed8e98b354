// SPDX-License-Identifier: GPL-3.0-or-later
// songc SONG_DIR OUT_DIR NAME...
// Writes OUT_DIR/NAME.mid from the music text SONG_DIR/NAME.song for each name.

#include <iostream>

#include "FileIo.h"
#include "MidiFile.h"
#include "Song.h"

using namespace datatools;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: songc SONG_DIR OUT_DIR NAME...\n";
        return 2;
    }
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        const auto source = std::filesystem::path(argv[1]) / (name + ".song");
        const auto text = readFile(source);
        if (!text) {
            std::cerr << source.string() << ": cannot read\n";
            ++failures;
            continue;
        }
        std::string error;
        const Song song = parseSong(*text, error);
        if (!error.empty()) {
            std::cerr << source.string() << ": " << error << "\n";
            ++failures;
            continue;
        }
        // Every part must last exactly as long as the others: a part that ends
        // early or late means a slip in its notes.
        bool even = true;
        const double barTicks = 4.0 * kTicksPerQuarter * song.beatsPerBar / song.beatUnit;
        for (const auto& t : song.tracks)
            if (t.endTick != song.tracks.front().endTick) even = false;
        if (!even) {
            std::cerr << source.string() << ": the parts differ in length (in bars):";
            for (const auto& t : song.tracks) std::cerr << " " << t.name << " " << t.endTick / barTicks;
            std::cerr << "\n";
            ++failures;
            continue;
        }
        const std::string midi = writeMidi(song);
        const MidiSummary summary = readMidi(midi);
        std::cout << name << ".mid: " << summary.noteCount << " notes, " << summary.seconds << " s\n";
        if (!writeFile(std::filesystem::path(argv[2]) / (name + ".mid"), midi)) {
            std::cerr << name << ".mid: cannot write\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
