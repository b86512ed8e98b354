// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context the game's parts share, on a given host and MIDI driver, with
// its files in memory and no Game above it: for tests that call one part
// directly and link only that part. Built by the session's own assembly.

#include "platform/SessionOf.h"
#include "support/MemoryFiles.h"

namespace grilou::test {

// The files, made before the assembly that is given them.
struct PartsFiles {
    MemoryFiles files;
};

struct PartsSession : PartsFiles, SessionOf<GameContext> {
    PartsSession(Host& host, MidiDriver& driver)
        : SessionOf<GameContext>({.host = host, .shownOn = nullptr, .driver = driver, .files = files, .paths = {}},
                                 host) {}
};

}  // namespace grilou::test
