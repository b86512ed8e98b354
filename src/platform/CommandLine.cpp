#include "platform/CommandLine.h"

#include <charconv>
#include <string_view>

namespace grilou {

namespace {

// A whole number from 0 to 100, or -1.
int percentFrom(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 100) return -1;
    return value;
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
        if (arg == "--script") value(options.scriptFile);
        else if (arg == "--clock") value(options.clock);
        else if (arg == "--data") value(options.dataDir);
        else if (arg == "--soundfont") value(options.soundFont);
        else if (arg == "--audio-driver") value(options.audioDriver);
        else if (arg == "--volume") {
            std::string text;
            value(text);
            options.volume = percentFrom(text);
            if (parsed.error.empty() && options.volume < 0)
                parsed.error = "--volume wants a number from 0 to 100, not " + text;
        }
        else if (arg == "--mute") options.mute = true;
        else if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--version") options.version = true;
        else parsed.error = "unknown option " + std::string(arg);
        if (!parsed.error.empty()) break;
    }
    return parsed;
}

std::string usageText(const std::vector<std::string>& audioDrivers) {
    std::string drivers;
    for (const std::string& name : audioDrivers) drivers += (drivers.empty() ? "" : ", ") + name;
    if (!drivers.empty()) drivers = "Audio drivers here: " + drivers + ".\n";
    return "Usage: grilou [OPTION]...\n"
           "GRILOU, a small French role-playing game for the text console.\n"
           "\n"
           "  --data DIR           the folder holding stages/, img/ and midi/\n"
           "  --mute               no music\n"
           "  --soundfont FILE     play the music with this SoundFont (.sf2)\n"
           "  --volume N           music volume from 0 (silent) to 100; 50 by default\n"
           "  --audio-driver NAME  play through this audio driver only\n"
           "  --script FILE        run headless, keys from FILE (- for standard input)\n"
           "  --clock HH:MM:SS[.hh]  the virtual time of day at start (script mode)\n"
           "  --help               this help\n"
           "  --version            the version\n"
           "\n"
           "Keys: arrows walk, Enter pauses (save, load, status), Esc quits.\n"
           "Saved games (NAME.grl) are written to the working directory.\n" +
           drivers;
}

}  // namespace grilou
