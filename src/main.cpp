// GRILOU: start-up of the program. Chooses the front end (the real terminal,
// the headless script driver, or the replay of a recording), the music back
// end and, with --record, the recording host, wires them to the game and
// reports how the game ended.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include <stdlib.h>

#include "music/RecordingMidiDriver.h"
#include "music/SilentMidiDriver.h"
#include "platform/CommandLine.h"
#include "platform/DataDir.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/record/RecordingHost.h"
#include "platform/record/ReplayHost.h"
#include "platform/record/ScriptHeader.h"
#include "platform/Session.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptRun.h"
#include "platform/terminal/TerminalHost.h"

namespace grilou {
namespace {

// The recording asked for with --record.
struct Recording {
    std::ofstream file;
    std::unique_ptr<RecordingHost> host;

    // False when the file cannot be written.
    bool open(const CommandLine& options) {
        if (options.recordFile.empty()) return true;
        file.open(options.recordFile, std::ios::out | std::ios::trunc);
        return file.is_open();
    }
    static int cannotWrite(const CommandLine& options) {
        std::cerr << "grilou: cannot write the recording " << options.recordFile << "\n";
        return 2;
    }
    // The host the game is to use: the recording one around `inner` when recording.
    Host& wrap(Host& inner) {
        if (!file.is_open()) return inner;
        host = std::make_unique<RecordingHost>(inner, file, GRILOU_VERSION);
        return *host;
    }
    // Said after the game, once the terminal is given back.
    void reportFailure(const CommandLine& options) const {
        if (host && host->writeFailed())
            std::cerr << "grilou: the recording " << options.recordFile << " could not be written in full\n";
    }
};

// The script's time of day at start: --clock, else the one a recording's first
// line names, else noon. Negative when --clock is malformed.
double scriptStartTime(const CommandLine& options, const ScriptHeader& header) {
    const std::string& clock = !options.clock.empty() ? options.clock : header.clock().value_or("");
    if (clock.empty()) return 12 * 3600.0;
    double startTime = parseClockOption(clock);
    if (startTime < 0) std::cerr << "grilou: --clock wants HH:MM:SS or HH:MM:SS.hh\n";
    return startTime;
}

int runScript(const CommandLine& options, const std::string& dataDir) {
    std::ifstream file;
    std::istream* source = &std::cin;
    if (options.scriptFile != "-") {
        file.open(options.scriptFile);
        if (!file) {
            std::cerr << "grilou: cannot read the script " << options.scriptFile << "\n";
            return 2;
        }
        source = &file;
    }
    ScriptHeader header(*source);
    double startTime = scriptStartTime(options, header);
    if (startTime < 0) return 2;
    Recording recording;
    if (!recording.open(options)) return Recording::cannotWrite(options);
    int status = runScriptMode(header.script(), std::cout, std::cerr, startTime, dataDir,
                               [&](Host& inner) -> Host& { return recording.wrap(inner); });
    recording.reportFailure(options);
    return status;
}

std::unique_ptr<MidiDriver> makeMidiDriver(const CommandLine& options) {
    if (options.mute) return std::make_unique<SilentMidiDriver>();
    AudioOptions audio;
    if (!options.soundFont.empty()) audio.soundFont = options.soundFont;
    return makeFluidSynthDriver(audio);
}

// A replay plays saved games back as they were played: it works in a folder
// of its own holding a copy of the saved games here, so that a save it plays
// again never writes over the player's own.
struct ReplayFolder {
    std::filesystem::path path;

    bool enter(std::string& dataDir) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::path here = fs::current_path(error);
        if (error) return false;
        std::string name = "grilou-replay-XXXXXX";
        std::string pattern = (fs::temp_directory_path(error) / name).string();
        if (error || !::mkdtemp(pattern.data())) return false;
        path = pattern;
        for (const auto& entry : fs::directory_iterator(here, error))
            if (entry.path().extension() == ".grl" && entry.is_regular_file(error))
                fs::copy_file(entry.path(), path / entry.path().filename(), error);
        dataDir = fs::absolute(dataDir, error).string();
        fs::current_path(path, error);
        return !error;
    }
    ~ReplayFolder() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
};

int runReplay(const CommandLine& options, std::string dataDir) {
    std::ifstream file(options.replayFile);
    if (!file) {
        std::cerr << "grilou: cannot read the recording " << options.replayFile << "\n";
        return 2;
    }
    ScriptHeader header(file);
    double startTime = scriptStartTime(options, header);
    if (startTime < 0) return 2;
    ReplayFolder folder;
    if (!folder.enter(dataDir)) {
        std::cerr << "grilou: cannot make a folder for the replay's saved games\n";
        return 2;
    }
    std::ostream answers(nullptr);  // a replay prints nothing of its own
    ScriptHost recorded(header.script(), answers, startTime);
    std::string error;
    auto terminal = TerminalHost::open(error);
    if (!terminal) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    auto driver = makeMidiDriver(options);
    ReplayHost replay(recorded, *terminal, options.speed);
    Session session(replay, *driver, dataDir);
    RecordingMidiDriver unheard;  // what a `music` line in the file would read
    recorded.attachScreen(session.console.screen());
    recorded.watch(session.console, session.state, unheard);
    terminal->attachScreen(session.console.screen());
    try {
        session.game.run();
    } catch (const ReplayStopped&) {
    } catch (const ScriptEnded&) {
    } catch (const ScriptError& fault) {
        terminal.reset();
        std::cerr << "grilou: " << options.replayFile << ": " << fault.message << "\n";
        return 2;
    }
    terminal.reset();  // the terminal is given back before the program ends
    return 0;
}

int runInTerminal(const CommandLine& options, const std::string& dataDir) {
    std::string error;
    auto host = TerminalHost::open(error);
    if (!host) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    // Opened once the terminal is there, so that a terminal that cannot be
    // used leaves an earlier recording of that name as it was.
    Recording recording;
    if (!recording.open(options)) {
        host.reset();
        return Recording::cannotWrite(options);
    }
    auto driver = makeMidiDriver(options);
    Session session(recording.wrap(*host), *driver, dataDir);
    host->attachScreen(session.console.screen());
    GameResult result = session.game.run();
    host.reset();  // the terminal is given back before the program ends
    recording.reportFailure(options);
    return result.exitCode;
}

}  // namespace
}  // namespace grilou

int main(int argc, char** argv) {
    using namespace grilou;
    ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "grilou: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "grilou " << GRILOU_VERSION << "\n";
        return 0;
    }
    std::string dataDir = findDataDir(options.dataDir);
    if (!options.scriptFile.empty()) return runScript(options, dataDir);
    if (!options.replayFile.empty()) return runReplay(options, dataDir);
    return runInTerminal(options, dataDir);
}
