// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game: the context its parts share, and the start-up, the two
// continuation points and the main loop that hand play to those parts.

#include <string>

#include "game/GameContext.h"

namespace grilou {

struct GameResult {
    EndReason reason;
    int exitCode;
    std::string fatalMessage;  // code page 437, for a fatal end
    std::string fatalDetail;   // what the fatal error concerns (a host path), or empty
};

class Game : public GameContext {
public:
    Game(GameState& state, Runtime& runtime, Console& console, MusicPlayer& music, Files& files, DataPaths paths,
         const TextCatalogue& texts);

    // Runs the game from start-up to its end.
    GameResult run();

private:
    void startup();
    void reenterStage();
    void startStage();
    [[noreturn]] void mainLoop();
    void stagePrompt();
    void showFatal(const std::string& message);
};

}  // namespace grilou
