// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/Launch.h"

#include <iostream>

#include "console/Cp437.h"
#include "console/OutsideText.h"
#include "music/SilentMidiDriver.h"
#include "platform/Session.h"
#include "platform/launch/LaunchSteps.h"
#include "platform/launch/RecordSetup.h"

namespace grilou {

// Chooses between script, replay and played game, and carries the last from opening to exit
// status. launch() gets the folders first, and a refusal on the way ends it with status 2. For a
// played game the speech, the recording and the player's host are opened in that order, then the
// session runs over them; the notices are gathered and told only after the host is gone. The
// Machine defaults refuse what they cannot do, or answer with silence.
std::unique_ptr<PlayerHost> Machine::openPlayerHost(const Choices& /*choices*/, const DataPaths& /*folders*/,
                                                    const Messages& messages, std::string& error) {
    error = messages.said("cette version ne joue que des scripts (--script FICHIER)");
    return nullptr;
}

std::unique_ptr<Speech> Machine::openSpeech(const std::string& /*language*/, const Messages& messages,
                                            std::string& error) {
    error = messages.said("ce grilou a été construit sans la voix (libspeechd manquait)");
    return nullptr;
}

// An empty answer lets launch() go on, so the silent driver counts as no refusal.
std::string Machine::soundRefused(const CommandLine& /*options*/, const Messages& /*messages*/) { return {}; }

std::unique_ptr<MidiDriver> Machine::openSound(const CommandLine& /*options*/) {
    return std::make_unique<SilentMidiDriver>();
}

std::string Machine::silentBecause(const CommandLine& /*options*/, MidiDriver& /*driver*/,
                                   const Messages& /*messages*/) {
    return {};
}

void Machine::tell(const std::string& message) { std::cerr << "grilou: " << message << "\n"; }

int Machine::runScript(const Choices& /*choices*/, const DataPaths& /*folders*/, const Messages& messages) {
    tell(messages.said("cette version ne joue ni script ni partie enregistrée"));
    return 2;
}

// Goes through the virtual runScript(), so a machine that overrides only that one receives its
// replays there too.
int Machine::runReplay(const Choices& choices, const DataPaths& folders, const Messages& messages) {
    return runScript(choices, folders, messages);
}

// The notice is prepared here for either outcome, while the messages and the error are at hand;
// notice() later decides whether it applies. With no speech asked for, both the voice and the
// notice stay empty.
AskedSpeech::AskedSpeech(const Choices& choices, Machine& machine, const Messages& messages) : machine_(machine) {
    if (!choices.options.speech) return;
    std::string error;
    voice_ = machine.openSpeech(choices.language.code, messages, error);
    if (!voice_) notice_ = messages.said("pas de voix : {} ; le jeu a continué en silence", {error});
    else notice_ = messages.said("la voix s'est tue : speech-dispatcher a coupé la connexion ; le jeu a continué");
}

// Without a voice the stored text is the reason it could not be opened, or empty if none was asked
// for. With one, it is given only if the machine reports the speech cut, so this is to be asked
// after the game.
std::string AskedSpeech::notice() const { return !voice_ || machine_.speechCut() ? notice_ : std::string(); }

void tellAfterGame(Machine& machine, std::initializer_list<std::string> messages) {
    for (const std::string& message : messages)
        if (!message.empty()) machine.tellAfterGame(message);
}

// The message is converted from code page 437, while the detail goes through outsideText() and is
// added after a colon only when there is one.
std::string fatalReport(const GameResult& result) {
    if (result.reason != EndReason::Fatal) return {};
    std::string message = cp437TextToUtf8(result.fatalMessage);
    if (!result.fatalDetail.empty()) message += ": " + outsideText(result.fatalDetail);
    return message;
}

namespace {

int runPlayed(const Choices& choices, Machine& machine, const DataPaths& folders, const Messages& messages) {
    const CommandLine& options = choices.options;
    AskedSpeech speech(choices, machine, messages);
    // Opened before the terminal is taken too, so that a refusal is seen;
    // it is emptied only once the game starts.
    Recording recording(options, messages);
    if (!recording.open()) return 2;
    std::string error;
    std::unique_ptr<PlayerHost> player = machine.openPlayerHost(choices, folders, messages, error);
    if (!player) {
        recording.abandon();
        machine.tell(error);
        return 2;
    }
    // Declared before the session, which holds a reference to it and is therefore destroyed first.
    auto driver = machine.openSound(options);
    Session session(
        {.host = *player,
         .shownOn = player.get(),
         .driver = *driver,
         .files = machine.files(),
         .paths = folders,
         .texts = &choices.language.screenTexts,
         .speech = speech.voice(),
         .keys = &choices.keys,
         .record = [&](Host& mapped) -> Host& { return recording.wrap(mapped, folders.savesDir, machine.files()); }});
    const GameResult result = session.game.run();
    player.reset();  // the terminal is given back before anything is told
    // Asked first: while the driver sets itself up, standard error is lent
    // to the sound libraries.
    const std::string noSound = machine.silentBecause(options, *driver, messages);
    // Asked after the run, so that a failure during the game is included.
    const std::string recordingCut = recording.failure();
    tellAfterGame(machine, {fatalReport(result), recordingCut, noSound, speech.notice()});
    // A failed recording turns a status of 0 into 1, but never hides the game's own: 3 stays 3.
    return !recordingCut.empty() && result.exitCode == 0 ? 1 : result.exitCode;
}

}  // namespace

int launch(const Choices& choices, Machine& machine) {
    // Keeps a reference to the catalogue inside choices, which must outlive it.
    const Messages messages(choices.language.messages);
    const std::optional<DataPaths> folders = machine.folders(choices.options, messages);
    if (!folders) return 2;
    // Tested first, so a script wins when a replay is named too, and it runs without the sound
    // check below, which a replay does pass through.
    if (!choices.options.scriptFile.empty()) return machine.runScript(choices, *folders, messages);
    // Refused before the terminal is taken, so that the message is seen.
    if (const std::string refused = machine.soundRefused(choices.options, messages); !refused.empty()) {
        machine.tell(refused);
        return 2;
    }
    if (!choices.options.replayFile.empty()) return machine.runReplay(choices, *folders, messages);
    return runPlayed(choices, machine, *folders, messages);
}

}  // namespace grilou
