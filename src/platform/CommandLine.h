#pragma once
// The command-line options of the game.

#include <optional>
#include <string>

namespace grilou {

struct CommandLine {
    std::string scriptFile;      // --script FILE ("-" = standard input)
    std::string clock;           // --clock HH:MM:SS[.hh]
    std::string dataDir;         // --data DIR
    std::string soundFont;       // --soundfont FILE
    bool mute = false;           // --mute
    bool window = false;         // --window
    bool help = false;           // --help
    bool version = false;        // --version
};

// The options, or a message saying what is wrong with them.
struct ParsedCommandLine {
    CommandLine options;
    std::string error;
};

ParsedCommandLine parseCommandLine(int argc, char** argv);
std::string usageText();

}  // namespace grilou
