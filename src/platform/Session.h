#pragma once
// Everything one run of the game is made of, on top of a host and a MIDI driver.

#include <string>

#include "console/Console.h"
#include "console/Runtime.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "music/InterruptLayer.h"
#include "music/MusicPlayer.h"

namespace grilou {

struct Session {
    Session(Host& host, MidiDriver& driver, const std::string& dataDir)
        : runtime(host), console(runtime), paths{dataDir},
          music(state, [this] { return runtime.clock().clockSeconds(); }, interrupts,
                [this](const std::string& gamePath) { return paths.hostPath(gamePath); }),
          game(state, runtime, console, music, paths) {
        interrupts.installMidiDriver(driver);
    }

    GameState state;
    Runtime runtime;
    Console console;
    DataPaths paths;
    InterruptLayer interrupts;
    MusicPlayer music;
    Game game;
};

}  // namespace grilou
