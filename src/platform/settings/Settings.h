// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options in force: those of the settings file, then the command line's
// over them. The file is $XDG_CONFIG_HOME/grilou/grilou.ini (by default
// ~/.config/grilou/grilou.ini), or the one --config names; --no-config reads
// none, and the script mode reads one only when --config names it, so that
// a script plays the same everywhere.

#include <iosfwd>
#include <string>

#include "platform/CommandLine.h"
#include "platform/settings/KeyMap.h"

namespace grilou {

struct Settings {
    CommandLine options;
    KeyMap keys;
};

// The settings file the options call for, or "" for none. `xdgConfigHome`
// is the environment's (null when unset), `home` the usable home
// (platform/HomeDir.h); a relative one of either is not used.
std::string settingsFilePath(const CommandLine& options, const char* xdgConfigHome, const char* home);

// Reads the command line and the settings file it calls for into `settings`.
// Gives the exit status when the program is to stop at once (2 after a wrong
// option or a bad line, said on `errors`; 0 after --print-config, which
// writes the settings on `out`, or 2 when it cannot write one), else -1. Unknown keys are said on `errors`.
// Everything is said in the messages' language.
int loadSettings(int argc, char** argv, Settings& settings, std::ostream& out, std::ostream& errors,
                 const Messages& messages);

// The settings in force, with comments, as a settings file that reads back
// as the same settings; or, in `error`, the setting whose value no line of
// the file can hold (and no text).
struct PrintedSettings {
    std::string text;
    std::string error;
};
PrintedSettings settingsFileText(const Settings& settings, const Messages& messages);

}  // namespace grilou
