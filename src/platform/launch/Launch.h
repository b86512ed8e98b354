// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one launch: every program (the game's own, the browser's page, node's
// script player) reads the player's choices, says what machine it runs on,
// and hands both to launch(), which builds the whole session and runs it:
// the script mode with --script, the replay with --replay, else the game
// played on the player's host, recorded with --record.

#include <memory>
#include <optional>
#include <string>

#include "game/DataPaths.h"
#include "host/Files.h"
#include "host/Speech.h"
#include "music/MidiDriver.h"
#include "platform/Choices.h"
#include "platform/FrontEnd.h"
#include "platform/lang/Messages.h"
#include "play/Game.h"

namespace grilou {

// What a program gives the launch of the machine it runs on. Each part a
// machine lacks has a default that says so or does without.
class Machine {
public:
    virtual ~Machine() = default;

    // The game's files.
    virtual Files& files() = 0;
    // The data folder and the saves folder for these choices; nothing, said
    // through tell(), when there is no data.
    virtual std::optional<DataPaths> folders(const CommandLine& options, const Messages& messages) = 0;
    // The player's host (the terminal, the window, the page); null, with the
    // reason in `error`, when it cannot be opened or the machine has none.
    virtual std::unique_ptr<PlayerHost> openPlayerHost(const Choices& choices, const DataPaths& folders,
                                                       const Messages& messages, std::string& error);
    // The speech --speech asks for, in that language ("fr", "en"); null, with
    // the reason in `error`, when there is none to speak through.
    virtual std::unique_ptr<Speech> openSpeech(const std::string& language, const Messages& messages,
                                               std::string& error);
    // Whether the speech opened went away during the game (the server cut
    // the connection).
    virtual bool speechCut() { return false; }
    // The music: what of the sound options cannot be (empty when all is
    // well), the driver, and why it stayed silent, once the game is over.
    virtual std::string soundRefused(const CommandLine& options, const Messages& messages);
    virtual std::unique_ptr<MidiDriver> openSound(const CommandLine& options);
    virtual std::string silentBecause(const CommandLine& options, MidiDriver& driver, const Messages& messages);

    // The script mode (--script) and the replay (--replay), for the
    // machines that offer them; by default they are refused (status 2).
    virtual int runScript(const Choices& choices, const DataPaths& folders, const Messages& messages);
    virtual int runReplay(const Choices& choices, const DataPaths& folders, const Messages& messages);

    // Tells the player "grilou: MESSAGE" at once, on standard error.
    virtual void tell(const std::string& message);
    // Tells the player a message once the game is over and its screen given
    // back (why there was no sound, a fatal error): on standard error, and
    // wherever else the machine keeps such things (the log, the page).
    virtual void tellAfterGame(const std::string& message) { tell(message); }
};

// Runs the game as the choices say on that machine; gives the exit status.
int launch(const Choices& choices, Machine& machine);

// What a fatal end says, in UTF-8, with the file it concerns; empty for any
// other end. Every launch tells it the same way, after the game.
std::string fatalReport(const GameResult& result);

}  // namespace grilou
