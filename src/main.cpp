// GRILOU: start-up of the program. Chooses the front end (the real terminal
// or the headless script driver) and the music back end, wires them to the
// game and reports how the game ended.

#include <fstream>
#include <iostream>
#include <memory>

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Runtime.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "music/InterruptLayer.h"
#include "music/MusicPlayer.h"
#include "music/RecordingMidiDriver.h"
#include "music/SilentMidiDriver.h"
#include "platform/CommandLine.h"
#include "platform/DataDir.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/script/ScriptHost.h"
#if __has_include("platform/terminal/TerminalHost.h")
#include "platform/terminal/TerminalHost.h"
#define GRILOU_HAVE_TERMINAL 1
#endif

namespace grilou {
namespace {

// Everything one run of the game is made of, on top of a host and a MIDI driver.
struct Session {
    Session(Host& host, MidiDriver& driver, const std::string& dataDir)
        : runtime(host), console(runtime), paths{dataDir},
          music(state, [this] { return runtime.clock().clockSeconds(); }, interrupts,
                [this](const std::string& gamePath) { return paths.hostPath(gamePath); }),
          game(state, runtime, console, music, paths) {
        interrupts.installMidiDriver(driver);
    }

    GameState state;
    Runtime runtime;
    Console console;
    DataPaths paths;
    InterruptLayer interrupts;
    MusicPlayer music;
    Game game;
};

const char* endWord(EndReason reason) {
    switch (reason) {
    case EndReason::Esc: return "esc";
    case EndReason::Menu: return "menu";
    case EndReason::Defeat: return "defeat";
    case EndReason::Credits: return "credits";
    case EndReason::Fatal: return "fatal";
    }
    return "esc";
}

int runScript(const CommandLine& options, const std::string& dataDir) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (options.scriptFile != "-") {
        file.open(options.scriptFile);
        if (!file) {
            std::cerr << "grilou: cannot read the script " << options.scriptFile << "\n";
            return 2;
        }
        script = &file;
    }
    double startTime = 12 * 3600.0;
    if (!options.clock.empty()) {
        startTime = parseClockOption(options.clock);
        if (startTime < 0) {
            std::cerr << "grilou: --clock wants HH:MM:SS or HH:MM:SS.hh\n";
            return 2;
        }
    }
    ScriptHost host(*script, std::cout, startTime);
    RecordingMidiDriver recorder;
    Session session(host, recorder, dataDir);
    host.attachScreen(session.console.screen());
    host.watch(session.console, session.state, recorder);
    try {
        GameResult result = session.game.run();
        host.flushMusic();
        std::cout << "end " << endWord(result.reason);
        if (result.reason == EndReason::Fatal) std::cout << ' ' << cp437TextToUtf8(result.fatalMessage);
        std::cout << std::endl;
        return result.exitCode;
    } catch (const ScriptEnded&) {
        host.flushMusic();
        std::cout << "end script" << std::endl;
        return 0;
    } catch (const ScriptError& error) {
        std::cout.flush();
        std::cerr << "grilou: " << error.message << "\n";
        return 2;
    }
}

int runInTerminal(const CommandLine& options, const std::string& dataDir) {
#ifndef GRILOU_HAVE_TERMINAL
    (void)options; (void)dataDir;
    std::cerr << "grilou: built without the terminal front end\n";
    return 2;
#else
    std::string error;
    auto host = TerminalHost::open(error);
    if (!host) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    std::unique_ptr<MidiDriver> driver;
    if (options.mute) {
        driver = std::make_unique<SilentMidiDriver>();
    } else {
        AudioOptions audio;
        if (!options.soundFont.empty()) audio.soundFont = options.soundFont;
        driver = makeFluidSynthDriver(audio);
    }
    Session session(*host, *driver, dataDir);
    host->attachScreen(session.console.screen());
    GameResult result = session.game.run();
    host.reset();  // the terminal is given back before the program ends
    return result.exitCode;
#endif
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
    return runInTerminal(options, dataDir);
}
