// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every part of the game shares while it plays: the one state, the
// console it draws on, its pace, its music, its files and their folders, and
// the ways out of a step (the continuation points and the end of the
// program). The subsystems take this context; only the play above them
// knows them all.

#include <cstddef>
#include <string>
#include <string_view>

#include "game/Continuation.h"
#include "game/DataPaths.h"
#include "game/GameState.h"
#include "game/TextCatalogue.h"
#include "host/Files.h"

namespace grilou {

class Console;
class Runtime;
class MusicPlayer;
class Speech;

class GameContext {
public:
    // The texts are shown in the language of `texts`: French, as written, when
    // it is empty.
    GameContext(GameState& state, Runtime& runtime, Console& console, MusicPlayer& music, Files& files, DataPaths paths,
                const TextCatalogue& texts = frenchAsWritten());
    // The empty catalogue: every text as the French source writes it.
    static const TextCatalogue& frenchAsWritten();

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    Console& console() { return console_; }
    Runtime& runtime() { return runtime_; }
    MusicPlayer& music() { return music_; }
    const DataPaths& paths() const { return paths_; }
    Files& files() { return files_; }
    // Where the texts shown are spoken (see host/Speech.h).
    Speech& speech();
    // The size of the defeat picture loaded at start-up, 0 when none was.
    std::size_t pictureBytesLoaded() const { return pictureBytesLoaded_; }

    // A French text (code page 437, as the game writes it) as the player's
    // language shows it.
    std::string_view translated(std::string_view french, std::string_view context = {}) const {
        return texts_.look(french, context);
    }
    // The same, padded with blanks to the French text's length when shorter,
    // so that it covers on screen every cell the French text covers.
    std::string sameWidth(std::string_view french) const;

    // Continuation points: they never return to the caller.
    [[noreturn]] void continueAt(ContinuePoint point);
    [[noreturn]] void endProgram(EndReason reason);

    // Reads one of the game's own data files (a game path such as
    // "stages\st1.ach"), as far as asked; a file that cannot be read is a
    // fatal error.
    std::string readDataFile(const std::string& gamePath, std::size_t maxBytes, const EnoughRead& enough = {});

    // The game's pace: a step boundary, and the idle points of waiting loops.
    void poll();

protected:
    Runtime& runtime_;
    Console& console_;
    MusicPlayer& music_;
    Files& files_;
    DataPaths paths_;
    GameState& state_;
    std::size_t pictureBytesLoaded_ = 0;

private:
    const TextCatalogue& texts_;
};

}  // namespace grilou
