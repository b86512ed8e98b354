// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU compiled to WebAssembly for node: the headless script mode alone,
// on the real file system, so that a recorded game can be played by the
// browser's build of the game and its answers set beside the native ones.

#include <iostream>
#include <optional>

#include "platform/CommandLine.h"
#include "platform/files/PosixFiles.h"
#include "platform/lang/Messages.h"
#include "platform/launch/ScriptLaunch.h"

int main(int argc, char** argv) {
    using namespace grilou;
    const Messages& messages = Messages::french();
    ParsedCommandLine parsed = parseCommandLine(argc, argv, messages);
    if (!parsed.error.empty()) {
        std::cerr << refusalText(messages, parsed.error);
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << usageText(messages);
        return 0;
    }
    if (options.version) {
        std::cout << versionText(messages, GRILOU_VERSION);
        return 0;
    }
    if (!options.configFile.empty() || options.printConfig) {
        std::cerr << "grilou: " << messages.said("cette version ne lit aucun fichier de réglages") << "\n";
        return 2;
    }
    if (options.scriptFile.empty()) {
        std::cerr << "grilou: " << messages.said("cette version ne joue que des scripts (--script FICHIER)") << "\n";
        return 2;
    }
    const std::optional<DataPaths> folders = foldersOfProcess(options, messages);
    if (!folders) return 2;
    PosixFiles files;
    files.createOnFirstWrite(folders->savesDir);
    // The script mode reads no settings file unless --config names one, and
    // this build reads none: the script plays with the game's own keys.
    return runScript(options, KeyMap{}, files, *folders, messages);
}
