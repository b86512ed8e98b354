// GRILOU: start-up of the program. Chooses the front end (the real terminal,
// a window of its own or the headless script driver) and the music back end,
// wires them to the game and reports how the game ended.

#include <fstream>
#include <iostream>
#include <memory>

#include "music/SilentMidiDriver.h"
#include "platform/CommandLine.h"
#include "platform/DataDir.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/Session.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptRun.h"
#include "platform/terminal/TerminalHost.h"
#ifdef GRILOU_WITH_WINDOW
#include "platform/window/WindowHost.h"
#endif

namespace grilou {
namespace {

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
    return runScriptMode(*script, std::cout, std::cerr, startTime, dataDir);
}

// The music for a real host: FluidSynth, or silence with --mute.
std::unique_ptr<MidiDriver> makeMusicDriver(const CommandLine& options) {
    if (options.mute) return std::make_unique<SilentMidiDriver>();
    AudioOptions audio;
    if (!options.soundFont.empty()) audio.soundFont = options.soundFont;
    return makeFluidSynthDriver(audio);
}

int runInTerminal(const CommandLine& options, const std::string& dataDir) {
    std::string error;
    auto host = TerminalHost::open(error);
    if (!host) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    std::unique_ptr<MidiDriver> driver = makeMusicDriver(options);
    Session session(*host, *driver, dataDir);
    host->attachScreen(session.console.screen());
    GameResult result = session.game.run();
    host.reset();  // the terminal is given back before the program ends
    return result.exitCode;
}

int runInWindow(const CommandLine& options, const std::string& dataDir) {
#ifdef GRILOU_WITH_WINDOW
    std::string error;
    auto host = window::WindowHost::open(dataDir, error);
    if (!host) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    std::unique_ptr<MidiDriver> driver = makeMusicDriver(options);
    Session session(*host, *driver, dataDir);
    host->attachScreen(session.console.screen());
    return session.game.run().exitCode;
#else
    (void)options;
    (void)dataDir;
    std::cerr << "grilou: this grilou was built without its window (SDL2 was missing)\n";
    return 2;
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
    if (options.window) return runInWindow(options, dataDir);
    return runInTerminal(options, dataDir);
}
