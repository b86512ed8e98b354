#include "platform/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace grilou {

namespace {

bool parseSpeed(const std::string& text, double& speed) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0) return false;
    speed = value;
    return true;
}

}  // namespace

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
        auto speed = [&](double& into) {
            std::string text;
            value(text);
            if (parsed.error.empty() && !parseSpeed(text, into)) parsed.error = "--speed wants a number greater than 0";
        };
        if (arg == "--script") value(options.scriptFile);
        else if (arg == "--clock") value(options.clock);
        else if (arg == "--record") value(options.recordFile);
        else if (arg == "--replay") value(options.replayFile);
        else if (arg == "--speed") speed(options.speed);
        else if (arg == "--data") value(options.dataDir);
        else if (arg == "--soundfont") value(options.soundFont);
        else if (arg == "--mute") options.mute = true;
        else if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--version") options.version = true;
        else parsed.error = "unknown option " + std::string(arg);
        if (!parsed.error.empty()) break;
    }
    if (parsed.error.empty() && !options.replayFile.empty()) {
        if (!options.scriptFile.empty()) parsed.error = "--replay and --script cannot go together";
        else if (!options.recordFile.empty()) parsed.error = "--replay and --record cannot go together";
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
           "  --script FILE        run headless, keys from FILE (- for standard input)\n"
           "  --clock HH:MM:SS[.hh]  the virtual time of day at start (script mode)\n"
           "  --record FILE        write the game played to FILE, as a script\n"
           "  --replay FILE        show a recorded game; any key stops it\n"
           "  --speed N            with --replay, show it N times faster\n"
           "  --help               this help\n"
           "  --version            the version\n"
           "\n"
           "Keys: arrows walk, Enter pauses (save, load, status), Esc quits.\n"
           "Saved games (NAME.grl) are written to the working directory.\n";
}

}  // namespace grilou
