// GRILOU: start-up of the program. Chooses the front end (the real terminal
// or the headless script driver) and the music back end, wires them to the
// game and reports how the game ended.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>

#include "music/SilentMidiDriver.h"
#include "platform/CommandLine.h"
#include "platform/DataDir.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/audio/SoundFontSearch.h"
#include "platform/Session.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptRun.h"
#include "platform/terminal/TerminalHost.h"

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

bool musicOn(const CommandLine& options) { return !options.mute && options.volume != 0; }

// What the player asked of the sound that cannot be: a SoundFont that is not
// one, an audio driver this FluidSynth does not have. Empty when all is well.
std::string soundOptionError(const CommandLine& options) {
    if (!musicOn(options)) return {};
    if (!options.soundFont.empty()) {
        const std::string problem = checkSoundFont(options.soundFont);
        if (!problem.empty()) return "--soundfont " + options.soundFont + ": " + problem;
    }
    if (!options.audioDriver.empty()) {
        const std::vector<std::string> offered = availableAudioDrivers();
        if (std::find(offered.begin(), offered.end(), options.audioDriver) == offered.end()) {
            std::string names;
            for (const std::string& name : offered) names += " " + name;
            return "--audio-driver " + options.audioDriver + " is not offered here (offered:" + names + ")";
        }
    }
    return {};
}

int runInTerminal(const CommandLine& options, const std::string& dataDir) {
    // Refused before the terminal is taken, so that the message is seen.
    if (const std::string error = soundOptionError(options); !error.empty()) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    std::string error;
    auto host = TerminalHost::open(error);
    if (!host) {
        std::cerr << "grilou: " << error << "\n";
        return 2;
    }
    std::unique_ptr<MidiDriver> driver;
    if (!musicOn(options)) {
        driver = std::make_unique<SilentMidiDriver>();
    } else {
        AudioOptions audio;
        if (!options.soundFont.empty()) audio.soundFont = options.soundFont;
        if (!options.audioDriver.empty()) audio.audioDrivers = {options.audioDriver};
        if (options.volume >= 0) audio.volume = options.volume;
        driver = makeFluidSynthDriver(audio);
    }
    Session session(*host, *driver, dataDir);
    host->attachScreen(session.console.screen());
    GameResult result = session.game.run();
    host.reset();  // the terminal is given back before the program ends
    // Said once, now that the terminal shows text again.
    if (musicOn(options)) {
        if (const std::string why = noSoundReason(*driver); !why.empty()) {
            std::cerr << "grilou: no sound: " << why << "\n";
        }
    }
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
        std::cout << usageText(availableAudioDrivers());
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
