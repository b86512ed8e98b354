// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU: start-up of the program. Chooses the front end (the real terminal,
// a window of its own, the headless script driver, or the replay of a
// recording), the music back end and, with --record, the recording host,
// wires them to the game and reports how the game ended.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "console/Cp437.h"
#include "console/OutsideText.h"
#include "music/RecordingMidiDriver.h"
#include "platform/CommandLine.h"
#include "platform/DataDir.h"
#include "platform/SavesDir.h"
#include "platform/Session.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/files/PosixFiles.h"
#include "platform/launch/RecordSetup.h"
#include "platform/launch/SoundSetup.h"
#include "platform/launch/SpeechSetup.h"
#include "platform/log/GameLog.h"
#include "platform/record/ReplayHost.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptRun.h"
#include "platform/settings/KeyMapHost.h"
#include "platform/settings/Settings.h"
#include "platform/terminal/TerminalHost.h"
#ifdef GRILOU_WITH_WINDOW
#include "platform/window/WindowHost.h"
#endif

namespace grilou {
namespace {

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
bool openPlayerHost(const CommandLine& options, const DataPaths& folders, PlayerHost& player) {
    std::string error;
    if (options.window) {
#ifdef GRILOU_WITH_WINDOW
        const window::WindowOptions shown{options.fullscreen, options.scale, options.aspect};
        player.take(window::WindowHost::open(folders.dataDir, folders.savesDir, shown, error));
#else
        (void)folders;
        error = "this grilou was built without its window (SDL2 was missing)";
#endif
    } else {
        player.take(TerminalHost::open(error));
    }
    if (player.host) return true;
    std::cerr << "grilou: " << error << "\n";
    return false;
}

// Opens a script or a recording to read; "-" is standard input. Says why on
// standard error and gives nullptr when it cannot be read.
std::istream* openScript(const std::string& path, std::ifstream& file, const char* what) {
    if (path == "-") return &std::cin;
    // A folder opens like a file but reads as nothing: refuse it rather than
    // run an empty script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << "grilou: the " << what << " " << outsideText(path) << " is a folder\n";
        return nullptr;
    }
    file.open(path);
    if (!file) {
        std::cerr << "grilou: cannot read the " << what << " " << outsideText(path) << ": " << std::strerror(errno)
                  << "\n";
        return nullptr;
    }
    return &file;
}

int runScript(const CommandLine& options, const KeyMap& keys, Files& files, const DataPaths& folders) {
    std::ifstream file;
    std::istream* source = openScript(options.scriptFile, file, "script");
    if (!source) return 2;
    ScriptHeader header(*source);
    const double startTime = scriptStartTime(options, header);
    if (startTime < 0) return 2;
    Recording recording(options);
    if (!recording.open()) return 2;
    std::optional<KeyMapHost> mapped;
    // A recording saves in memory only, as its replay does.
    MemoryOverlayFiles inMemory(files);
    Files& saves = header.clock() ? static_cast<Files&>(inMemory) : files;
    const int status = runScriptMode(
        header.script(), std::cout, std::cerr, startTime, saves, folders,
        [&](Host& inner) -> Host& { return recording.wrap(mapped.emplace(inner, keys), folders.savesDir, saves); },
        options.speech);
    // Headless, standard error is always seen: nothing goes to the log.
    const std::string recordingCut = recording.failure();
    if (recordingCut.empty()) return status;
    std::cerr << "grilou: " << recordingCut << "\n";
    return status == 0 ? 1 : status;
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

int runReplay(const CommandLine& options, Files& files, DataPaths folders) {
    std::ifstream file;
    std::istream* source = openScript(options.replayFile, file, "recording");
    if (!source) return 2;
    ScriptHeader header(*source);
    const double startTime = scriptStartTime(options, header);
    if (startTime < 0) return 2;
    // The saves it plays again, and those the recording carries, are kept in
    // memory: the player's own are only read.
    MemoryOverlayFiles inMemory(files);
    // With no saves folder (no home), the carried saves still need a place:
    // the working directory, which is only read.
    if (folders.savesDir.empty()) folders.savesDir = std::string(1, '.');
    DiscardedOutput answers;  // a replay prints nothing of its own
    ScriptHost recorded(header.script(), answers, startTime);
    recorded.keepSavesIn(inMemory, folders.savesDir);
    // Connected before the terminal is taken, so that a speech server
    // started on the way writes nothing over the game's screen.
    PlayerSpeech speech(options);
    PlayerHost player;
    if (!openPlayerHost(options, folders, player)) return 2;
    auto driver = makeMidiDriver(options);
    ReplayHost replay(recorded, *player.host, options.speed);
    Session session(replay, *driver, inMemory, folders);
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
        reportAfterGame(noSoundNotice(options, *driver));  // standard error is ours again
        reportAfterGame(speech.notice());
        std::cerr << "grilou: " << outsideText(options.replayFile) << ": " << fault.message << "\n";
        return 2;
    }
    player.close();  // the terminal is given back before the program ends
    reportAfterGame(noSoundNotice(options, *driver));
    reportAfterGame(speech.notice());
    return 0;
}

int runPlayed(const CommandLine& options, const KeyMap& keys, Files& files, const DataPaths& folders) {
    // Connected before the terminal is taken, so that a speech server
    // started on the way writes nothing over the game's screen.
    PlayerSpeech speech(options);
    // Opened before the terminal is taken too, so that a refusal is seen;
    // it is emptied only once the game starts.
    Recording recording(options);
    if (!recording.open()) return 2;
    PlayerHost player;
    if (!openPlayerHost(options, folders, player)) {
        recording.abandon();
        return 2;
    }
    auto driver = makeMidiDriver(options);
    KeyMapHost mapped(*player.host, keys);  // recorded as the game takes them
    Session session(recording.wrap(mapped, folders.savesDir, files), *driver, files, folders);
    player.speak(session, speech);
    player.screen->attachScreen(session.console.screen());
    GameResult result = session.game.run();
    player.close();                                               // the terminal is given back before the program ends
    const std::string noSound = noSoundNotice(options, *driver);  // standard error is ours again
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
    Settings settings;
    if (const int status = loadSettings(argc, argv, settings, std::cout, std::cerr); status >= 0) return status;
    const CommandLine& options = settings.options;
    if (options.help) {
        std::cout << usageText(availableAudioDrivers());
        return 0;
    }
    if (options.version) {
        std::cout << "grilou " << GRILOU_VERSION << "\n";
        return 0;
    }
    const DataDirFound data = findDataDir(dataDirQueryOfProcess(options.dataDir), folderHoldsData, isExistingFolder);
    if (data.dir.empty()) {
        std::cerr << "grilou: " << data.error << "\n";
        return 2;
    }
    const bool scriptMode = !options.scriptFile.empty();
    DataPaths folders;
    folders.dataDir = data.dir;
    folders.savesDir = chooseSavesDir(savesDirQueryOfProcess(options.savesDir, scriptMode));
    PosixFiles files;
    files.createOnFirstWrite(folders.savesDir);
    if (scriptMode) return runScript(options, settings.keys, files, folders);
    // Refused before the terminal is taken, so that the message is seen.
    if (const std::string error = soundOptionError(options); !error.empty()) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    if (!options.replayFile.empty()) return runReplay(options, files, folders);
    return runPlayed(options, settings.keys, files, folders);
}
