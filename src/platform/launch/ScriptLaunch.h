// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every build that plays scripts does before and around the game: the
// folders the command line and the environment name, and the script mode
// itself. Shared by the game's own program and the one compiled for node.

#include <fstream>
#include <istream>
#include <optional>
#include <string>

#include "game/DataPaths.h"
#include "host/Files.h"
#include "platform/CommandLine.h"
#include "platform/settings/KeyMap.h"

namespace grilou {

// The data folder and the saves folder for these options; says why on
// standard error and gives nothing when no data is found.
std::optional<DataPaths> foldersOfProcess(const CommandLine& options);

// Opens a script or a recording to read; "-" is standard input. Says why on
// standard error and gives nullptr when it cannot be read.
std::istream* openScript(const std::string& path, std::ifstream& file, const char* what);

// Runs --script with the key map of the settings: its answers on standard
// output, its faults on standard error; gives the exit status.
int runScript(const CommandLine& options, const KeyMap& keys, Files& files, const DataPaths& folders);

}  // namespace grilou
