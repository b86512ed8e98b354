// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context the game's parts share, on a given host and MIDI driver, with
// its files in memory and no Game above it: for tests that call one part
// directly and link only that part.

#include <string>

#include "console/Console.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "game/GameState.h"
#include "music/InterruptLayer.h"
#include "music/MusicPlayer.h"
#include "support/MemoryFiles.h"

namespace grilou::test {

struct PartsSession {
    PartsSession(Host& host, MidiDriver& driver)
        : runtime(host), console(runtime),
          music(
              state, [this] { return runtime.clock().clockSeconds(); }, interrupts,
              [this](const std::string& gamePath) { return paths.hostPath(gamePath); }),
          game(state, runtime, console, music, files, paths) {
        interrupts.installMidiDriver(driver);
    }

    GameState state;
    Runtime runtime;
    Console console;
    DataPaths paths;
    InterruptLayer interrupts;
    MusicPlayer music;
    MemoryFiles files;
    GameContext game;
};

}  // namespace grilou::test
