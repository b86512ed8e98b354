// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU compiled to WebAssembly for node: the headless script mode alone,
// on the real file system, so that a recorded game can be played by the
// browser's build of the game and its answers set beside the native ones.

#include <iostream>
#include <optional>

#include "platform/CommandLine.h"
#include "platform/files/PosixFiles.h"
#include "platform/launch/ScriptLaunch.h"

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
    if (!options.configFile.empty() || options.printConfig) {
        std::cerr << "grilou: this build reads no settings file\n";
        return 2;
    }
    if (options.scriptFile.empty()) {
        std::cerr << "grilou: this build plays only scripts (--script FILE)\n";
        return 2;
    }
    const std::optional<DataPaths> folders = foldersOfProcess(options);
    if (!folders) return 2;
    PosixFiles files;
    files.createOnFirstWrite(folders->savesDir);
    // The script mode reads no settings file unless --config names one, and
    // this build reads none: the script plays with the game's own keys.
    return runScript(options, KeyMap{}, files, *folders);
}
