// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line options of the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lang/Messages.h"
#include "platform/window/WindowOptions.h"

namespace grilou {

struct CommandLine {
    std::string scriptFile;   // --script FILE ("-" = standard input)
    std::string clock;        // --clock HH:MM:SS[.hh]
    std::string recordFile;   // --record FILE
    std::string replayFile;   // --replay FILE
    double speed = 1;         // --speed N
    std::string dataDir;      // --data DIR
    std::string savesDir;     // --saves DIR
    std::string soundFont;    // --soundfont FILE
    std::string audioDriver;  // --audio-driver NAME
    int volume = -1;          // --volume N, 0 to 100; -1: the default
    std::string language;     // --lang CODE; empty when none is asked for
    bool mute = false;        // --mute
    bool window = false;      // --window
    bool speech = false;      // --speech
    bool help = false;        // -h, --help
    bool version = false;     // -V, --version
    // The settings file (see platform/settings/Settings.h).
    std::string configFile;    // --config FILE
    bool noConfig = false;     // --no-config
    bool printConfig = false;  // --print-config
    // The window (see platform/window/WindowOptions.h).
    bool fullscreen = false;                         // --fullscreen
    int scale = 0;                                   // --scale N, 0 to 16; 0: the largest that fits
    pixels::Aspect aspect = pixels::Aspect::Square;  // --aspect 4:3|square
};

// The options, or a message saying what is wrong with them.
struct ParsedCommandLine {
    CommandLine options;
    std::string error;
};

// GNU-style options: "--data DIR" and "--data=DIR", unambiguous prefixes of
// the long names, and the short -h and -V. The errors are said in the
// messages' language.
ParsedCommandLine parseCommandLine(int argc, char** argv, const Messages& messages);
// The language the command line asks for, found before the rest is read so
// that its errors are said in that language: the last --lang given (or an
// unambiguous prefix of it), else French.
std::string languageAsked(int argc, char** argv);
// The help; the audio drivers the sound library offers are listed when given.
std::string usageText(const Messages& messages, const std::vector<std::string>& audioDrivers = {});
// What a program says on standard error of a command line it refuses: the
// error on one line, then where the options are told.
std::string refusalText(const Messages& messages, std::string_view error);
// What --version prints.
std::string versionText(const Messages& messages, std::string_view version);

}  // namespace grilou
