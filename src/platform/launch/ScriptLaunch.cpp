// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/ScriptLaunch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "console/OutsideText.h"
#include "platform/DataDir.h"
#include "platform/SavesDir.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/launch/RecordSetup.h"
#include "platform/script/ScriptRun.h"
#include "platform/settings/KeyMapHost.h"

namespace grilou {

std::optional<DataPaths> foldersOfProcess(const CommandLine& options) {
    const DataDirFound data = findDataDir(dataDirQueryOfProcess(options.dataDir), folderHoldsData);
    if (data.dir.empty()) {
        std::cerr << "grilou: " << data.error << "\n";
        return std::nullopt;
    }
    DataPaths folders;
    folders.dataDir = data.dir;
    folders.savesDir = chooseSavesDir(savesDirQueryOfProcess(options.savesDir, !options.scriptFile.empty()));
    return folders;
}

namespace {

std::istream* openSource(const std::string& path, std::ifstream& file, const char* what) {
    if (path == "-") return &std::cin;
    // A folder opens like a file but reads as nothing: refuse it rather than
    // run an empty script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << "grilou: the " << what << " " << outsideText(path) << " is a folder\n";
        return nullptr;
    }
    file.open(path);
    if (!file) {
        std::cerr << "grilou: cannot read the " << what << " " << outsideText(path) << ": " << std::strerror(errno)
                  << "\n";
        return nullptr;
    }
    return &file;
}

}  // namespace

bool OpenedScript::open(const std::string& path, const char* what, const CommandLine& options) {
    std::istream* source = openSource(path, file_, what);
    if (!source) return false;
    header_.emplace(*source);
    startTime_ = scriptStartTime(options, *header_);
    return startTime_ >= 0;
}

int runScript(const CommandLine& options, const KeyMap& keys, Files& files, const DataPaths& folders) {
    OpenedScript opened;
    if (!opened.open(options.scriptFile, "script", options)) return 2;
    Recording recording(options);
    if (!recording.open()) return 2;
    std::optional<KeyMapHost> mapped;
    // A recording saves in memory only, as its replay does.
    MemoryOverlayFiles inMemory(files);
    Files& saves = opened.fromRecording() ? static_cast<Files&>(inMemory) : files;
    const int status = runScriptMode(
        opened.script(), std::cout, std::cerr, opened.startTime(), saves, folders,
        [&](Host& inner) -> Host& { return recording.wrap(mapped.emplace(inner, keys), folders.savesDir, saves); },
        options.speech);
    return recording.reportFailure() && status == 0 ? 1 : status;
}

}  // namespace grilou
