// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/ScriptLaunch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "console/OutsideText.h"
#include "platform/DataDir.h"
#include "platform/SavesDir.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/launch/RecordSetup.h"
#include "platform/script/ScriptRun.h"

namespace grilou {

// The data folder is settled first: without it the function ends before a saves folder is chosen.
// That choice is told whether a script was asked for, since a script's saves folder is picked by
// its own case.
std::optional<DataPaths> foldersOfProcess(const CommandLine& options, const Messages& messages) {
    const DataDirFound data = findDataDir(dataDirQueryOfProcess(options.dataDir), folderHoldsData, isExistingFolder);
    if (data.dir.empty()) {
        std::cerr << "grilou: " << messages.said(data.error, {data.folder}) << "\n";
        return std::nullopt;
    }
    DataPaths folders;
    folders.dataDir = data.dir;
    folders.savesDir = chooseSavesDir(savesDirQueryOfProcess(options.savesDir, !options.scriptFile.empty()));
    return folders;
}

namespace {

// The script and the recording each have their own messages: `what` tells
// which, as "script" or "recording".
std::istream* openSource(const std::string& path, std::ifstream& file, std::string_view what,
                         const Messages& messages) {
    // Tested before the path is looked up on disk, so a real file named "-" has to be given as
    // "./-". The caller's `file` stays closed here, and the pointer returned is to a stream nobody
    // may delete.
    if (path == "-") return &std::cin;
    const bool script = what == "script";
    // A folder opens like a file but reads as nothing: refuse it rather than
    // run an empty script.
    std::error_code error;
    // With an error code this test does not throw. For a missing path it gives false, and the
    // opening below then reports the reason.
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << "grilou: "
                  << (script ? messages.said("le script {} est un dossier", {outsideText(path)})
                             : messages.said("l'enregistrement {} est un dossier", {outsideText(path)}))
                  << "\n";
        return nullptr;
    }
    file.open(path);
    if (!file) {
        // Taken before anything is printed or translated, as those calls may change errno.
        const char* why = std::strerror(errno);
        std::cerr << "grilou: "
                  << (script ? messages.said("impossible de lire le script {} : {}", {outsideText(path), why})
                             : messages.said("impossible de lire l'enregistrement {} : {}", {outsideText(path), why}))
                  << "\n";
        return nullptr;
    }
    return &file;
}

}  // namespace

// The order matters: the header is built from the source, then the start time is chosen from the
// options and that header. When the source cannot be opened, header_ stays empty, so script() and
// fromRecording() must not be called after that failure.
bool OpenedScript::open(const std::string& path, const char* what, const CommandLine& options,
                        const Messages& messages) {
    std::istream* source = openSource(path, file_, what, messages);
    if (!source) return false;
    header_.emplace(*source);
    startTime_ = scriptStartTime(options, *header_, messages);
    // A negative time is the mark of a malformed clock; 0 is a valid start.
    return startTime_ >= 0;
}

// A script or a recording file that cannot be opened gives 2 before any of the game runs.
int runScript(const Choices& choices, Files& files, const DataPaths& folders, const Messages& messages) {
    const CommandLine& options = choices.options;
    OpenedScript opened;
    if (!opened.open(options.scriptFile, "script", options, messages)) return 2;
    Recording recording(options, messages);
    if (!recording.open()) return 2;
    // A recording saves in memory only, as its replay does, and writes no
    // picture either.
    MemoryOverlayFiles inMemory(files);
    // The game and the recording below share this one reference, so the saves a recording carries
    // are those the game itself sees.
    Files& saves = opened.fromRecording() ? static_cast<Files&>(inMemory) : files;
    // The script mode hands its host to the lambda, which gives back the one to play on. The
    // lambda holds references to locals, so it is for use during this call only.
    const int status = runScriptMode(
        choices, {opened.script(), std::cout, std::cerr, opened.fromRecording()}, opened.startTime(), saves, folders,
        [&](Host& mapped) -> Host& { return recording.wrap(mapped, folders.savesDir, saves); });
    // Headless, standard error is always seen: nothing goes to the log.
    const std::string recordingCut = recording.failure();
    // A cut recording turns a success into 1 but never hides a script's own failure: 0 becomes 1,
    // while 2 stays 2.
    if (recordingCut.empty()) return status;
    std::cerr << "grilou: " << recordingCut << "\n";
    return status == 0 ? 1 : status;
}

}  // namespace grilou
