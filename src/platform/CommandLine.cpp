// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "console/OutsideText.h"
namespace grilou {

namespace {

// Turns argv into a CommandLine or the first error met, and builds the help text. parseCommandLine
// walks the words with getopt_long: kOptions gives each long name a code, the switch on that code
// stores the value, and clashes between options are looked for once the walk is over. The codes
// here start at 256, above any character, so they cannot collide with the letters of short
// options; refused() relies on that border. A new long-only option needs a code, a row in
// kOptions, a case in the switch and its lines in usageText.
enum LongOnly : int {
    kScript = 256,
    kClock,
    kRecord,
    kReplay,
    kSpeed,
    kData,
    kSaves,
    kSoundFont,
    kAudioDriver,
    kVolume,
    kMute,
    kWindow,
    kConfig,
    kNoConfig,
    kPrintConfig,
    kSpeech,
    kFullscreen,
    kScale,
    kAspect
};

// With a null flag pointer, getopt_long returns the last member of the row it matched. The help
// and version rows return the letters of -h and -V, so both spellings reach the same case. The row
// of zeros ends the table and must stay last.
constexpr option kOptions[] = {
    {"script", required_argument, nullptr, kScript},
    {"clock", required_argument, nullptr, kClock},
    {"record", required_argument, nullptr, kRecord},
    {"replay", required_argument, nullptr, kReplay},
    {"speed", required_argument, nullptr, kSpeed},
    {"data", required_argument, nullptr, kData},
    {"saves", required_argument, nullptr, kSaves},
    {"soundfont", required_argument, nullptr, kSoundFont},
    {"audio-driver", required_argument, nullptr, kAudioDriver},
    {"volume", required_argument, nullptr, kVolume},
    {"mute", no_argument, nullptr, kMute},
    {"window", no_argument, nullptr, kWindow},
    {"config", required_argument, nullptr, kConfig},
    {"no-config", no_argument, nullptr, kNoConfig},
    {"print-config", no_argument, nullptr, kPrintConfig},
    {"speech", no_argument, nullptr, kSpeech},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"scale", required_argument, nullptr, kScale},
    {"aspect", required_argument, nullptr, kAspect},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The option getopt has just refused, as the user wrote it (without any
// "=VALUE"), for an error message.
std::string refused(char** argv) {
    // For a refused short option getopt leaves its letter in optopt. An unknown long name leaves 0
    // there, and a long-only option without its value leaves a code from 256 up; both are read
    // back from argv instead.
    if (optopt > 0 && optopt < kScript) return outsideText(std::string("-") + static_cast<char>(optopt));
    // getopt has already stepped past the refused word, hence the one before optind: "--foo=3" is
    // reported as "--foo".
    std::string text = argv[optind - 1];
    const auto equals = text.find('=');
    return outsideText(equals == std::string::npos ? text : text.substr(0, equals));
}

// A whole number from 0 to `largest`, or -1.
int wholeUpTo(std::string_view text, int largest) {
    // from_chars skips no blanks and takes no plus sign, and the end must be reached: "50%" stops
    // at the percent sign and gives -1, as do an empty text, a number too large for an int, and
    // 101 when the largest is 100.
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > largest) return -1;
    return value;
}

// A finite number greater than 0.
bool parseSpeed(const std::string& text, double& speed) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, since strtod then stops at the closing zero as if all had
    // been read. "2x" stops at the x, while "nan", "inf" and an overflowing "1e999" are read but
    // are not finite. The caller's speed is left alone on refusal.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0) return false;
    speed = value;
    return true;
}

}  // namespace

// The first error ends the walk, and the options read before it stay filled in, so a caller must
// look at the error before using them. An option given twice keeps its last value.
ParsedCommandLine parseCommandLine(int argc, char** argv) {
    ParsedCommandLine parsed;
    CommandLine& options = parsed.options;
    // getopt keeps its place in globals: start afresh on every call, and
    // report errors here rather than on its own.
    optind = 0;
    // Keeps getopt from printing messages of its own to standard error.
    opterr = 0;
    for (;;) {
        // Reset on each turn because getopt_long sets it only for a long option; an old index
        // would make a short one look long.
        int index = -1;
        // The "+" stops the walk at the first word that is not an option, instead of moving such
        // words to the end. The ":" after it makes a missing value come back as ':' rather than
        // '?', which gives it its own message.
        const int code = ::getopt_long(argc, argv, "+:hV", kOptions, &index);
        if (code == -1) break;
        // "--data=" satisfies getopt with an empty value, so it is caught here. The name comes
        // from the table, so a shortened "--da=" is reported as --data.
        if (index >= 0 && optarg && *optarg == '\0') {
            parsed.error = std::string("--") + kOptions[index].name + " needs a value";
            return parsed;
        }
        switch (code) {
        case kScript: options.scriptFile = optarg; break;
        case kClock: options.clock = optarg; break;
        case kRecord: options.recordFile = optarg; break;
        case kReplay: options.replayFile = optarg; break;
        case kSpeed:
            if (!parseSpeed(optarg, options.speed)) {
                parsed.error = "--speed wants a number greater than 0";
                return parsed;
            }
            break;
        case kData: options.dataDir = optarg; break;
        case kSaves: options.savesDir = optarg; break;
        case kSoundFont: options.soundFont = optarg; break;
        case kAudioDriver: options.audioDriver = optarg; break;
        case kVolume:
            options.volume = wholeUpTo(optarg, 100);
            // A refused number comes back as -1, which is also the default of an option never
            // given; only the error tells the two apart.
            if (options.volume < 0) {
                parsed.error = "--volume wants a number from 0 to 100, not " + outsideText(optarg);
                return parsed;
            }
            break;
        case kMute: options.mute = true; break;
        case kWindow: options.window = true; break;
        case kConfig: options.configFile = optarg; break;
        case kNoConfig: options.noConfig = true; break;
        case kPrintConfig: options.printConfig = true; break;
        case kSpeech: options.speech = true; break;
        case kFullscreen: options.fullscreen = true; break;
        case kScale:
            options.scale = wholeUpTo(optarg, window::kLargestScale);
            // Here 0 is a valid answer, the largest scale that fits, so only a negative result
            // means refusal.
            if (options.scale < 0) {
                parsed.error = "--scale wants a number from 0 to " + std::to_string(window::kLargestScale) + ", not " +
                               std::string(optarg);
                return parsed;
            }
            break;
        case kAspect:
            if (auto aspect = window::aspectFromName(optarg)) {
                options.aspect = *aspect;
            } else {
                parsed.error = "--aspect wants 4:3 or square, not " + std::string(optarg);
                return parsed;
            }
            break;
        // The walk goes on after help or version, so a later bad option still sets the error.
        case 'h': options.help = true; break;
        case 'V': options.version = true; break;
        case ':': parsed.error = refused(argv) + " needs a value"; return parsed;
        default: parsed.error = "unknown option " + refused(argv); return parsed;
        }
    }
    // Words left over are refused, the first one by name: in "--mute foo --window" the walk stops
    // at foo and --window is never read.
    if (optind < argc) parsed.error = "unexpected argument " + outsideText(argv[optind]);
    // Clashes are tested only when no error is set yet, so an earlier message is not overwritten.
    // With a replay, a script and a recording all given, the script is the one named; a script
    // with a recording is allowed.
    if (parsed.error.empty() && !options.replayFile.empty()) {
        if (!options.scriptFile.empty()) parsed.error = "--replay and --script cannot go together";
        else if (!options.recordFile.empty()) parsed.error = "--replay and --record cannot go together";
    }
    if (parsed.error.empty() && options.noConfig && !options.configFile.empty())
        parsed.error = "--config and --no-config cannot go together";
    return parsed;
}

std::string usageText(const std::vector<std::string>& audioDrivers) {
    std::string drivers;
    // The comma goes before every name but the first: "a" and "b" give "a, b". An empty list
    // leaves the text empty, and the help then ends without a line about drivers.
    for (const std::string& name : audioDrivers) drivers += (drivers.empty() ? "" : ", ") + name;
    if (!drivers.empty()) drivers = "Audio drivers here: " + drivers + ".\n";
    return "Usage: grilou [OPTION]...\n"
           "GRILOU, a small French role-playing game for the text console.\n"
           "\n"
           "  --data DIR           the folder holding stages/, img/ and midi/\n"
           "  --saves DIR          the folder for saved games (default\n"
           "                       ~/.local/share/grilou/saves; the working directory\n"
           "                       in the script mode)\n"
           "  --mute               no music\n"
           "  --soundfont FILE     play the music with this SoundFont (.sf2)\n"
           "  --volume N           music volume from 0 (silent) to 100; 50 by default\n"
           "  --audio-driver NAME  play through this audio driver only\n"
           "  --window             play in a window of its own instead of the terminal\n"
           "  --speech             speak the texts in French through speech-dispatcher\n"
           "                       (F1: where am I, F2: again); in the script mode,\n"
           "                       record them for the speech line\n"
           "  --fullscreen         with --window, start in full screen\n"
           "  --scale N            with --window, start at N times 720x400 (0, the\n"
           "                       default: the largest that fits)\n"
           "  --aspect 4:3|square  with --window, stretch the screen to the 4:3 shape of\n"
           "                       a PC monitor, or keep square pixels (the default)\n"
           "  --script FILE        run headless, keys from FILE (- for standard input)\n"
           "  --clock HH:MM:SS[.hh]  the virtual time of day at start (script mode)\n"
           "  --record FILE        write the game played to FILE, as a script\n"
           "  --replay FILE        show a recorded game; any key stops it\n"
           "  --speed N            with --replay, show it N times faster\n"
           "  --config FILE        read the settings from FILE instead of\n"
           "                       ~/.config/grilou/grilou.ini\n"
           "  --no-config          read no settings file\n"
           "  --print-config       print the settings in force, as a settings file\n"
           "  -h, --help           this help\n"
           "  -V, --version        the version\n"
           "\n"
           "Keys: arrows walk, Enter pauses (save, load, status), Esc quits;\n"
           "with --speech, F1 says where the hero stands and F2 the last text again.\n"
           "In the window: F11 or Alt+Enter full screen and back, F12 a screenshot\n"
           "(PNG) into the pictures folder, under grilou/. A gamepad plays too:\n"
           "d-pad or left stick the arrows, A or Start Enter, B Backspace in a typed\n"
           "entry, X a name in the save and load prompts, Back held one second Esc.\n"
           "Saved games (NAME.grl) are kept in the saves folder.\n"
           "See grilou(6) for every key and file.\n" +
           drivers;
}

}  // namespace grilou
