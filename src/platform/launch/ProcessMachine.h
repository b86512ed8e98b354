// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A machine whose files are the real file system, whose folders come from
// the command line and the environment, and which plays scripts: the game's
// own program, and the script player compiled for node.

#include <optional>

#include "platform/files/PosixFiles.h"
#include "platform/launch/Launch.h"
#include "platform/launch/ScriptLaunch.h"

namespace grilou {

class ProcessMachine : public Machine {
public:
    Files& files() override { return files_; }
    std::optional<DataPaths> folders(const CommandLine& options, const Messages& messages) override {
        std::optional<DataPaths> found = foldersOfProcess(options, messages);
        if (found) files_.createOnFirstWrite(found->savesDir);
        return found;
    }
    int runScript(const Choices& choices, const DataPaths& folders, const Messages& messages) override {
        return grilou::runScript(choices, files_, folders, messages);
    }

private:
    PosixFiles files_;
};

}  // namespace grilou
