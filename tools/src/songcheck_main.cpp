// SPDX-License-Identifier: GPL-3.0-or-later
// songcheck FILE.mid MIN_SECONDS MAX_SECONDS loops|once [RENDERED.wav]
// Checks that a song is a sound standard MIDI file of the expected playing
// time, that a theme has a loop point and a jingle none, and, given its
// rendering, that it can be heard all the way through.

#include <algorithm>
#include <iostream>

#include "FileIo.h"
#include "MidiFile.h"
#include "Wav.h"

using namespace datatools;

int main(int argc, char** argv) {
    const bool usable = (argc == 5 || argc == 6) && (std::string(argv[4]) == "loops" || std::string(argv[4]) == "once");
    if (!usable) {
        std::cerr << "usage: songcheck FILE.mid MIN_SECONDS MAX_SECONDS loops|once [RENDERED.wav]\n";
        return 2;
    }
    const bool loops = std::string(argv[4]) == "loops";
    const auto bytes = readFile(argv[1]);
    if (!bytes) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    int faults = 0;
    auto fault = [&](const std::string& what) {
        std::cerr << argv[1] << ": " << what << "\n";
        ++faults;
    };
    const MidiSummary midi = readMidi(*bytes);
    for (const auto& p : midi.problems) fault(p);
    if (midi.noteCount == 0) fault("no notes");
    const double low = std::stod(argv[2]);
    const double high = std::stod(argv[3]);
    if (midi.seconds < low || midi.seconds > high)
        fault("plays " + std::to_string(midi.seconds) + " s, expected " + argv[2] + " to " + argv[3] + " s");
    // The loop point sends the song back to a bar before its end; the
    // stretch from there to the end is what repeats.
    if (loops && midi.loopTick < 0) fault("a theme needs a loop point (Marker loopStart or controller 111)");
    if (!loops && midi.loopTick >= 0) fault("a jingle plays once but has a loop point");
    if (midi.loopTick >= 0 && midi.loopTick >= midi.endTick) fault("the loop point is not before the end of the song");
    std::cout << argv[1] << ": format " << midi.format << ", " << midi.trackCount << " tracks, " << midi.noteCount
              << " notes, " << midi.seconds << " s";
    if (midi.loopTick >= 0) std::cout << ", loops from tick " << midi.loopTick;
    std::cout << "\n";

    if (argc == 6) {
        const auto wavBytes = readFile(argv[5]);
        if (!wavBytes) {
            fault(std::string("no rendering ") + argv[5]);
            return 1;
        }
        const WavSound wav = readWav(*wavBytes);
        if (!wav.problem.empty()) {
            fault(wav.problem);
            return 1;
        }
        // The renderer lets the last notes ring out a little past the end.
        if (wav.seconds() < midi.seconds - 0.25 || wav.seconds() > midi.seconds + 12)
            fault("renders to " + std::to_string(wav.seconds()) + " s");
        const double overall = rmsLevel(wav, 0, midi.seconds);
        float peak = 0;
        for (float f : wav.frames) peak = std::max(peak, std::abs(f));
        if (overall < 0.003) fault("too quiet: level " + std::to_string(overall));
        if (peak > 0.999f) fault("clips");
        // Heard the whole way: most seconds of the song carry sound.
        int silent = 0;
        int windows = 0;
        for (double t = 0; t + 1 <= midi.seconds; t += 1, ++windows)
            if (rmsLevel(wav, t, t + 1) < 0.0005) ++silent;
        if (windows > 0 && silent * 10 > windows)
            fault(std::to_string(silent) + " of " + std::to_string(windows) + " seconds are silent");
        std::cout << "  rendered " << wav.seconds() << " s, level " << overall << ", peak " << peak << ", silent "
                  << silent << "/" << windows << " s\n";
    }
    return faults == 0 ? 0 : 1;
}
