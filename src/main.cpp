// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU: start-up of the program. Chooses the front end (the real terminal,
// a window of its own, the headless script driver, or the replay of a
// recording), the music back end and, with --record, the recording host,
// wires them to the game and reports how the game ended.

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "console/Cp437.h"
#include "console/OutsideText.h"
#include "music/RecordingMidiDriver.h"
#include "platform/CommandLine.h"
#include "platform/Session.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/files/PosixFiles.h"
#include "platform/lang/Language.h"
#include "platform/lang/Messages.h"
#include "platform/launch/RecordSetup.h"
#include "platform/launch/ScriptLaunch.h"
#include "platform/launch/SoundSetup.h"
#include "platform/launch/SpeechSetup.h"
#include "platform/log/GameLog.h"
#include "platform/record/ReplayHost.h"
#include "platform/script/ScriptHost.h"
#include "platform/settings/KeyMapHost.h"
#include "platform/settings/Settings.h"
#include "platform/terminal/TerminalHost.h"
#ifdef GRILOU_WITH_WINDOW
#include "platform/window/WindowHost.h"
#endif

namespace grilou {
namespace {

// What the command line asked for, and the language everything is said in.
struct Launch {
    const CommandLine& options;
    const KeyMap& keys;
    const Language& language;
    const Messages& messages;
};

// The screen and keyboard the player sees: the terminal, or the window with
// --window. Closing it gives the terminal back (or closes the window).
struct PlayerHost {
    std::unique_ptr<Host> host;
    ScreenSink* screen = nullptr;
    std::function<void(SpeechKeys::Handler)> keepSpeechKeys;

    template <class RealHost> void take(std::unique_ptr<RealHost> real) {
        screen = real.get();
        keepSpeechKeys = [front = real.get()](SpeechKeys::Handler handler) {
            front->keepSpeechKeys(std::move(handler));
        };
        host = std::move(real);
    }
    // The game speaks, and F1 and F2 are kept by the front end for speech.
    void speak(Session& session, PlayerSpeech& speech) const {
        if (!speech.on()) return;
        session.runtime.useSpeech(speech.voice());
        keepSpeechKeys(speech.keysFor(session.game));
    }
    void close() { host.reset(); }
};

// Opens the terminal or the window; says why on standard error and gives
// false when it cannot.
bool openPlayerHost(const Launch& launch, const DataPaths& folders, PlayerHost& player) {
    std::string error;
    if (launch.options.window) {
#ifdef GRILOU_WITH_WINDOW
        const CommandLine& options = launch.options;
        const window::WindowOptions shown{options.fullscreen, options.scale, options.aspect};
        player.take(window::WindowHost::open(folders.dataDir, folders.savesDir, shown, error, launch.messages));
#else
        (void)folders;
        error = launch.messages.said("ce grilou a été construit sans sa fenêtre (SDL2 manquait)");
#endif
    } else {
        player.take(TerminalHost::open(error, launch.messages));
    }
    if (player.host) return true;
    std::cerr << "grilou: " << error << "\n";
    return false;
}

// Says a fatal error again where the shell and the log keep it, with the
// file it concerns, once the screen that showed it is gone.
void reportFatal(const GameResult& result) {
    if (result.reason != EndReason::Fatal) return;
    std::string message = cp437TextToUtf8(result.fatalMessage);
    if (!result.fatalDetail.empty()) message += ": " + outsideText(result.fatalDetail);
    tellAfterGame(std::cerr, message);
}

// Why there was no sound or no speech, once standard error is ours again.
void reportAfterGame(const std::string& message) {
    if (!message.empty()) tellAfterGame(std::cerr, message);
}

int runReplay(const Launch& launch, Files& files, DataPaths folders) {
    const CommandLine& options = launch.options;
    OpenedScript opened;
    if (!opened.open(options.replayFile, "recording", options, launch.messages)) return 2;
    // The saves it plays again, and those the recording carries, are kept in
    // memory: the player's own are only read.
    MemoryOverlayFiles inMemory(files);
    // With no saves folder (no home), the carried saves still need a place:
    // the working directory, which is only read.
    if (folders.savesDir.empty()) folders.savesDir = std::string(1, '.');
    DiscardedOutput answers;  // a replay prints nothing of its own
    ScriptHost recorded(opened.script(), answers, opened.startTime());
    recorded.keepSavesIn(inMemory, folders.savesDir);
    // Connected before the terminal is taken, so that a speech server
    // started on the way writes nothing over the game's screen.
    PlayerSpeech speech(options, launch.language.code, launch.messages);
    PlayerHost player;
    if (!openPlayerHost(launch, folders, player)) return 2;
    auto driver = makeMidiDriver(options);
    ReplayHost replay(recorded, *player.host, options.speed);
    Session session(replay, *driver, inMemory, folders);
    session.game.useTexts(launch.language.screenTexts);
    player.speak(session, speech);
    RecordingMidiDriver unheard;  // what a `music` line in the file would read
    recorded.attachScreen(session.console.screen());
    recorded.watch(session.console, session.state, unheard);
    player.screen->attachScreen(session.console.screen());
    try {
        session.game.run();
    } catch (const ReplayStopped&) {
    } catch (const ScriptEnded&) {
    } catch (const ScriptError& fault) {
        player.close();
        reportAfterGame(noSoundNotice(options, *driver, launch.messages));  // standard error is ours again
        reportAfterGame(speech.notice());
        std::cerr << "grilou: " << outsideText(options.replayFile) << ": " << fault.message << "\n";
        return 2;
    }
    player.close();  // the terminal is given back before the program ends
    reportAfterGame(noSoundNotice(options, *driver, launch.messages));
    reportAfterGame(speech.notice());
    return 0;
}

int runPlayed(const Launch& launch, Files& files, const DataPaths& folders) {
    const CommandLine& options = launch.options;
    // Connected before the terminal is taken, so that a speech server
    // started on the way writes nothing over the game's screen.
    PlayerSpeech speech(options, launch.language.code, launch.messages);
    // Opened before the terminal is taken too, so that a refusal is seen;
    // it is emptied only once the game starts.
    Recording recording(options, launch.messages);
    if (!recording.open()) return 2;
    PlayerHost player;
    if (!openPlayerHost(launch, folders, player)) {
        recording.abandon();
        return 2;
    }
    auto driver = makeMidiDriver(options);
    KeyMapHost mapped(*player.host, launch.keys);  // recorded as the game takes them
    Session session(recording.wrap(mapped, folders.savesDir, files), *driver, files, folders);
    session.game.useTexts(launch.language.screenTexts);
    player.speak(session, speech);
    player.screen->attachScreen(session.console.screen());
    GameResult result = session.game.run();
    player.close();  // the terminal is given back before the program ends
    const std::string noSound = noSoundNotice(options, *driver, launch.messages);  // standard error is ours again
    reportFatal(result);
    const std::string recordingCut = recording.failure();
    reportAfterGame(recordingCut);
    reportAfterGame(noSound);
    reportAfterGame(speech.notice());
    return !recordingCut.empty() && result.exitCode == 0 ? 1 : result.exitCode;
}

}  // namespace
}  // namespace grilou

int main(int argc, char** argv) {
    using namespace grilou;
    // The language first, so that everything the program says is said in
    // it: the command line's, then the settings file's when it names another.
    const std::vector<std::string> catalogueFolders = catalogueFoldersOfProcess();
    const std::string asked = languageAsked(argc, argv);
    Language language = loadLanguage(asked, catalogueFolders);
    Settings settings;
    if (const int status = loadSettings(argc, argv, settings, std::cout, std::cerr, Messages(language.messages));
        status >= 0)
        return status;
    const CommandLine& options = settings.options;
    if (options.language != asked) language = loadLanguage(options.language, catalogueFolders);
    if (!language.fallback.empty()) std::cerr << "grilou: " << language.fallback << "\n";
    const Messages messages(language.messages);
    const Launch launch{options, settings.keys, language, messages};
    if (options.help) {
        std::cout << usageText(messages, availableAudioDrivers());
        return 0;
    }
    if (options.version) {
        std::cout << versionText(messages, GRILOU_VERSION);
        return 0;
    }
    const std::optional<DataPaths> found = foldersOfProcess(options, messages);
    if (!found) return 2;
    const DataPaths& folders = *found;
    PosixFiles files;
    files.createOnFirstWrite(folders.savesDir);
    if (!options.scriptFile.empty())
        return runScript(options, settings.keys, files, folders, messages, language.screenTexts);
    // Refused before the terminal is taken, so that the message is seen.
    if (const std::string error = soundOptionError(options, messages); !error.empty()) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    if (!options.replayFile.empty()) return runReplay(launch, files, folders);
    return runPlayed(launch, files, folders);
}
