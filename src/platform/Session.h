// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything one run of the game is made of, on top of a host, a MIDI driver
// and the files.

#include <string>

#include "console/Console.h"
#include "console/Runtime.h"
#include "game/GameState.h"
#include "host/Files.h"
#include "music/InterruptLayer.h"
#include "music/MusicPlayer.h"
#include "platform/files/PosixFiles.h"
#include "play/Game.h"

namespace grilou {

struct Session {
    Session(Host& host, MidiDriver& driver, Files& files, DataPaths folders)
        : runtime(host), console(runtime), paths(std::move(folders)),
          music(
              state, [this] { return runtime.clock().clockSeconds(); }, interrupts,
              [this](const std::string& gamePath) { return paths.hostPath(gamePath); }),
          game(state, runtime, console, music, files, paths) {
        interrupts.installMidiDriver(driver);
    }
    // On the real file system, with the saved games in the working directory.
    Session(Host& host, MidiDriver& driver, const std::string& dataDir)
        : Session(host, driver, systemFiles(), DataPaths{dataDir}) {}

    static Files& systemFiles() {
        static PosixFiles files;
        return files;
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
