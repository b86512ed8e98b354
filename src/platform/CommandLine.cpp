#include "platform/CommandLine.h"

#include <string_view>

namespace grilou {

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    ParsedCommandLine parsed;
    CommandLine& options = parsed.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                parsed.error = std::string(arg) + " needs a value";
                return;
            }
            into = argv[++i];
        };
        if (arg == "--script") value(options.scriptFile);
        else if (arg == "--clock") value(options.clock);
        else if (arg == "--data") value(options.dataDir);
        else if (arg == "--soundfont") value(options.soundFont);
        else if (arg == "--mute") options.mute = true;
        else if (arg == "--window") options.window = true;
        else if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--version") options.version = true;
        else parsed.error = "unknown option " + std::string(arg);
        if (!parsed.error.empty()) break;
    }
    return parsed;
}

std::string usageText() {
    return "Usage: grilou [OPTION]...\n"
           "GRILOU, a small French role-playing game for the text console.\n"
           "\n"
           "  --data DIR           the folder holding stages/, img/ and midi/\n"
           "  --mute               no music\n"
           "  --soundfont FILE     play the music with this SoundFont (.sf2)\n"
           "  --window             play in a window of its own instead of the terminal\n"
           "  --script FILE        run headless, keys from FILE (- for standard input)\n"
           "  --clock HH:MM:SS[.hh]  the virtual time of day at start (script mode)\n"
           "  --help               this help\n"
           "  --version            the version\n"
           "\n"
           "Keys: arrows walk, Enter pauses (save, load, status), Esc quits.\n"
           "Saved games (NAME.grl) are written to the working directory.\n";
}

}  // namespace grilou
