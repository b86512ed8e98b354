// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU compiled to WebAssembly for node: the headless script mode alone,
// on the real file system, so that a recorded game can be played by the
// browser's build of the game and its answers set beside the native ones.
// It takes the native script mode's options; those it cannot honour (a
// settings file, which needs a library this build lacks; a front end) it
// refuses with status 2.

#include <emscripten.h>

#include <iostream>
#include <string>

#include "platform/Choices.h"
#include "platform/lang/Language.h"
#include "platform/lang/Messages.h"
#include "platform/launch/Launch.h"
#include "platform/launch/ProcessMachine.h"

namespace {

// clang-format off
// The folder of the script node runs (grilou-node.js), in UTF-8: its
// length, then its bytes.
EM_JS(int, jsProgramFolderLength, (), { return lengthBytesUTF8(__dirname); });
EM_JS(void, jsProgramFolder, (char* buffer, int size), { stringToUTF8(__dirname, buffer, size); });
// clang-format on

// lang/ beside the program, then the build's src/lang/, where the native
// program of the same build finds its own.
std::vector<std::string> catalogueFolders() {
    const int length = jsProgramFolderLength();
    std::string program(static_cast<std::size_t>(length) + 1, '\0');
    jsProgramFolder(program.data(), length + 1);
    program.resize(static_cast<std::size_t>(length));
    return {program + "/lang", program + "/../../lang"};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace grilou;
    const std::vector<std::string> folders = catalogueFolders();
    Choices choices;
    choices.language = loadLanguage(languageAsked(argc, argv), folders);
    const Messages messages(choices.language.messages);
    ParsedCommandLine parsed = parseCommandLine(argc, argv, messages);
    if (!parsed.error.empty()) {
        std::cerr << refusalText(messages, parsed.error);
        return 2;
    }
    if (!choices.language.fallback.empty()) std::cerr << "grilou: " << choices.language.fallback << "\n";
    choices.options = std::move(parsed.options);
    const CommandLine& options = choices.options;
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
    // The script mode reads no settings file unless --config names one, and
    // this build reads none: the script plays with the game's own keys.
    ProcessMachine machine;
    return launch(choices, machine);
}
