// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/Launch.h"

#include <iostream>

#include "console/Cp437.h"
#include "console/OutsideText.h"
#include "music/RecordingMidiDriver.h"
#include "music/SilentMidiDriver.h"
#include "platform/Session.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/launch/RecordSetup.h"
#include "platform/launch/ScriptLaunch.h"
#include "platform/record/ReplayHost.h"
#include "platform/script/ScriptHost.h"

namespace grilou {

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

std::string Machine::soundRefused(const CommandLine& /*options*/, const Messages& /*messages*/) { return {}; }

std::unique_ptr<MidiDriver> Machine::openSound(const CommandLine& /*options*/) {
    return std::make_unique<SilentMidiDriver>();
}

std::string Machine::silentBecause(const CommandLine& /*options*/, MidiDriver& /*driver*/,
                                   const Messages& /*messages*/) {
    return {};
}

void Machine::tell(const std::string& message) { std::cerr << "grilou: " << message << "\n"; }

std::string fatalReport(const GameResult& result) {
    if (result.reason != EndReason::Fatal) return {};
    std::string message = cp437TextToUtf8(result.fatalMessage);
    if (!result.fatalDetail.empty()) message += ": " + outsideText(result.fatalDetail);
    return message;
}

namespace {

// The speech asked for with --speech: connected before the screen is taken,
// so that a speech server started on the way writes nothing over it.
// Without one the game plays on silent, and notice() says why.
class AskedSpeech {
public:
    AskedSpeech(const Choices& choices, Machine& machine, const Messages& messages) : machine_(machine) {
        if (!choices.options.speech) return;
        std::string error;
        voice_ = machine.openSpeech(choices.language.code, messages, error);
        if (!voice_) notice_ = messages.said("pas de voix : {} ; le jeu a continué en silence", {error});
        else notice_ = messages.said("la voix s'est tue : speech-dispatcher a coupé la connexion ; le jeu a continué");
    }
    Speech* voice() const { return voice_.get(); }
    // Why there was no speech, or the server that went away during the
    // game; empty when speech played throughout or none was asked.
    std::string notice() const { return !voice_ || machine_.speechCut() ? notice_ : std::string(); }

private:
    Machine& machine_;
    std::unique_ptr<Speech> voice_;
    std::string notice_;
};

// What is told once the game is over, in this order: the fatal error, the
// recording that could not be written, why there was no sound or speech.
void tellAll(Machine& machine, std::initializer_list<std::string> messages) {
    for (const std::string& message : messages)
        if (!message.empty()) machine.tellAfterGame(message);
}

int runReplay(const Choices& choices, Machine& machine, DataPaths folders, const Messages& messages) {
    const CommandLine& options = choices.options;
    OpenedScript opened;
    if (!opened.open(options.replayFile, "recording", options, messages)) return 2;
    // The saves it plays again, and those the recording carries, are kept in
    // memory: the player's own are only read.
    MemoryOverlayFiles inMemory(machine.files());
    // With no saves folder (no home), the carried saves still need a place:
    // the working directory, which is only read.
    if (folders.savesDir.empty()) folders.savesDir = std::string(1, '.');
    DiscardedOutput answers;      // a replay prints nothing of its own
    RecordingMidiDriver unheard;  // what a `music` line in the file would read
    ScriptHost recorded(opened.script(), answers, opened.startTime(), &unheard);
    recorded.keepSavesIn(inMemory, folders.savesDir);
    AskedSpeech speech(choices, machine, messages);
    std::string error;
    std::unique_ptr<PlayerHost> player = machine.openPlayerHost(choices, folders, messages, error);
    if (!player) {
        machine.tell(error);
        return 2;
    }
    auto driver = machine.openSound(options);
    ReplayHost replay(recorded, *player, options.speed);
    BothFrontEnds shown(*player, recorded);
    Session session({.host = replay,
                     .shownOn = &shown,
                     .driver = *driver,
                     .files = inMemory,
                     .paths = folders,
                     .texts = &choices.language.screenTexts,
                     .speech = speech.voice()});
    GameResult result{EndReason::Esc, 0, {}, {}};
    std::string fault;
    try {
        result = session.game.run();
    } catch (const ReplayStopped&) {
    } catch (const ScriptEnded&) {
    } catch (const ScriptError& failure) {
        fault = outsideText(options.replayFile) + ": " + failure.message;
    }
    player.reset();  // the terminal is given back before anything is told
    tellAll(machine, {fatalReport(result), machine.silentBecause(options, *driver, messages), speech.notice(), fault});
    return fault.empty() ? result.exitCode : 2;
}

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
    const std::string recordingCut = recording.failure();
    tellAll(machine, {fatalReport(result), recordingCut, noSound, speech.notice()});
    return !recordingCut.empty() && result.exitCode == 0 ? 1 : result.exitCode;
}

}  // namespace

int launch(const Choices& choices, Machine& machine) {
    const Messages messages(choices.language.messages);
    const std::optional<DataPaths> folders = machine.folders(choices.options, messages);
    if (!folders) return 2;
    if (!choices.options.scriptFile.empty()) return runScript(choices, machine.files(), *folders, messages);
    // Refused before the terminal is taken, so that the message is seen.
    if (const std::string refused = machine.soundRefused(choices.options, messages); !refused.empty()) {
        machine.tell(refused);
        return 2;
    }
    if (!choices.options.replayFile.empty()) return runReplay(choices, machine, *folders, messages);
    return runPlayed(choices, machine, *folders, messages);
}

}  // namespace grilou
