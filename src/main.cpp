// GRILOU: start-up of the program. Chooses the front end (the real terminal
// or the headless script driver) and the music back end, wires them to the
// game and reports how the game ended.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "console/Cp437.h"
#include "music/SilentMidiDriver.h"
#include "platform/CommandLine.h"
#include "platform/DataDir.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/audio/SoundFontSearch.h"
#include "platform/files/PosixFiles.h"
#include "platform/SavesDir.h"
#include "platform/Session.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptRun.h"
#include "platform/terminal/TerminalHost.h"

namespace grilou {
namespace {

int runScript(const CommandLine& options, Files& files, const DataPaths& folders) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (options.scriptFile != "-") {
        // A folder opens like a file but reads as nothing: refuse it rather
        // than run an empty script.
        std::error_code error;
        if (std::filesystem::is_directory(options.scriptFile, error)) {
            std::cerr << "grilou: the script " << options.scriptFile << " is a folder\n";
            return 2;
        }
        file.open(options.scriptFile);
        if (!file) {
            std::cerr << "grilou: cannot read the script " << options.scriptFile << ": " << std::strerror(errno)
                      << "\n";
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
    return runScriptMode(*script, std::cout, std::cerr, startTime, files, folders);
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

int runInTerminal(const CommandLine& options, Files& files, const DataPaths& folders) {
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
    Session session(*host, *driver, files, folders);
    host->attachScreen(session.console.screen());
    GameResult result = session.game.run();
    host.reset();  // the terminal is given back before the program ends
    if (result.reason == EndReason::Fatal) {
        // The screen showed the message and is gone: say it again where the
        // shell keeps it, with the file it concerns.
        std::cerr << "grilou: " << cp437TextToUtf8(result.fatalMessage);
        if (!result.fatalDetail.empty()) std::cerr << ": " << result.fatalDetail;
        std::cerr << "\n";
    }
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
    const DataDirFound data = findDataDir(dataDirQueryOfProcess(options.dataDir), folderHoldsData);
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
    if (scriptMode) return runScript(options, files, folders);
    return runInTerminal(options, files, folders);
}
