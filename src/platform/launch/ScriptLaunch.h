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
#include "platform/Choices.h"
#include "platform/CommandLine.h"
#include "platform/lang/Messages.h"
#include "platform/record/ScriptHeader.h"

namespace grilou {

// The data folder and the saves folder for these options; says why on
// standard error and gives nothing when no data is found.
std::optional<DataPaths> foldersOfProcess(const CommandLine& options, const Messages& messages);

// A script or a recording ("-" is standard input) opened with its first
// line read, and the time of day it starts at: --clock, else the one a
// recording's first line names, else noon.
class OpenedScript {
public:
    // False, said on standard error, when it cannot be read or its clock is
    // malformed. `what` names it in the message ("script", "recording").
    bool open(const std::string& path, const char* what, const CommandLine& options, const Messages& messages);
    std::istream& script() { return header_->script(); }
    double startTime() const { return startTime_; }
    // Whether its first line is a recording's.
    bool fromRecording() const { return header_->clock().has_value(); }

private:
    std::ifstream file_;
    std::optional<ScriptHeader> header_;
    double startTime_ = 0;
};

// Runs --script as the choices say (their language, speech, key map and
// recording): its answers on standard output, its faults on standard error;
// gives the exit status.
int runScript(const Choices& choices, Files& files, const DataPaths& folders, const Messages& messages);

}  // namespace grilou
