// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MIDI driver the game talks to through its software interrupt: it loads
// a standard MIDI file by path, starts it from its beginning without blocking,
// and stops it. Back ends: FluidSynth (real sound), recording (headless), silent.

#include <string>

namespace grilou {

class MidiDriver {
public:
    virtual ~MidiDriver() = default;
    // The file becomes the current song, replacing any song loaded or playing.
    // The path is the host path (separators already mapped).
    virtual void load(const std::string& hostPath, const std::string& gamePath) = 0;
    // The loaded song plays from its beginning.
    virtual void start() = 0;
    // The song falls silent.
    virtual void stop() = 0;
};

}  // namespace grilou
