#pragma once
// The command-line options of the game.

#include <optional>
#include <string>

namespace grilou {

struct CommandLine {
    std::string scriptFile;      // --script FILE ("-" = standard input)
    std::string clock;           // --clock HH:MM:SS[.hh]
    std::string dataDir;         // --data DIR
    std::string savesDir;        // --saves DIR
    std::string soundFont;       // --soundfont FILE
    bool mute = false;           // --mute
    bool help = false;           // -h, --help
    bool version = false;        // -V, --version
};

// The options, or a message saying what is wrong with them.
struct ParsedCommandLine {
    CommandLine options;
    std::string error;
};

// GNU-style options: "--data DIR" and "--data=DIR", unambiguous prefixes of
// the long names, and the short -h and -V.
ParsedCommandLine parseCommandLine(int argc, char** argv);
std::string usageText();

}  // namespace grilou
