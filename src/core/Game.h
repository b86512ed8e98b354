#pragma once
// The game: its one state, the console it draws on, its pace and its music,
// and the start-up, the two continuation points and the main loop.

#include <string>

#include "core/Continuation.h"
#include "host/Files.h"
#include "core/GameState.h"

namespace grilou {

class Console;
class Runtime;
class MusicPlayer;

// Maps the game's own paths ("stages\st1.ach", "midi\foret.mid") onto the
// data folder found at start, and names the folder of the saved games.
struct DataPaths {
    std::string dataDir;
    std::string savesDir = ".";
    std::string hostPath(const std::string& gamePath) const;
};

struct GameResult {
    EndReason reason;
    int exitCode;
    std::string fatalMessage;  // code page 437, for a fatal end
    std::string fatalDetail;   // what the fatal error concerns (a host path), or empty
};

class Game {
public:
    Game(GameState& state, Runtime& runtime, Console& console, MusicPlayer& music, Files& files, DataPaths paths);

    // Runs the game from start-up to its end.
    GameResult run();

    GameState& state() { return state_; }
    Console& console() { return console_; }
    Runtime& runtime() { return runtime_; }
    MusicPlayer& music() { return music_; }
    const DataPaths& paths() const { return paths_; }
    Files& files() { return files_; }
    std::size_t pictureBytesLoaded() const { return pictureBytesLoaded_; }

    // Continuation points: they never return to the caller.
    [[noreturn]] void continueAt(ContinuePoint point);
    [[noreturn]] void endProgram(EndReason reason);

    // Switches the periodic event on and arms it with the encounter handler,
    // as every stage start and the return from the pause menu do.
    void armEncounters();

    // Reads one of the game's own data files (a game path such as
    // "stages\st1.ach"), as far as asked; a file that cannot be read is a
    // fatal error.
    std::string readDataFile(const std::string& gamePath, std::size_t maxBytes, const EnoughRead& enough = {});

    // The game's pace: a step boundary, and the idle points of waiting loops.
    void poll();

private:
    void startup();
    void reenterStage();
    void startStage();
    [[noreturn]] void mainLoop();
    void stagePrompt();
    void showFatal(const std::string& message);

    Runtime& runtime_;
    Console& console_;
    MusicPlayer& music_;
    Files& files_;
    DataPaths paths_;
    GameState& state_;
    std::size_t pictureBytesLoaded_ = 0;
};

}  // namespace grilou
