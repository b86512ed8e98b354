// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What --record and --replay need around the game: the recording file and
// its host, the time of day a script starts at, and the folder a replay
// saves into.

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/CommandLine.h"
#include "platform/record/RecordingHost.h"
#include "platform/record/ScriptHeader.h"

namespace grilou {

// An output that takes everything and never fails: a replay's script host
// answers into it, as the replay prints nothing of its own.
class DiscardedOutput : public std::ostream {
public:
    DiscardedOutput() : std::ostream(&buffer_) {}

private:
    struct Sink : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
    };
    Sink buffer_;
};

// The recording asked for with --record (nothing when it was not).
class Recording {
public:
    explicit Recording(const CommandLine& options) : path_(options.recordFile) {}

    // False when the file cannot be written; says so on standard error.
    bool open();
    // The host the game is to use: the recording one around `inner` when recording.
    Host& wrap(Host& inner);
    // Said after the game, once the terminal is given back.
    void reportFailure() const;

private:
    std::string path_;
    std::ofstream file_;
    std::unique_ptr<RecordingHost> host_;
};

// The script's time of day at start: --clock, else the one a recording's first
// line names, else noon. Negative (and said on standard error) when the clock
// is malformed.
double scriptStartTime(const CommandLine& options, const ScriptHeader& header);

// A replay plays saved games back as they were played: it saves into a
// folder of its own holding a copy of the player's saved games, so that a
// save it plays again never writes over the player's own. Removed at the end.
class ReplayFolder {
public:
    ReplayFolder() = default;
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    ~ReplayFolder();

    // Makes the folder with a copy of the saved games of `savesDir`; false
    // when it cannot be made.
    bool make(const std::string& savesDir);
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace grilou
