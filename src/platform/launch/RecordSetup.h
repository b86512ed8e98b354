// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What --record and --replay need around the game: the recording file and
// its host, and the time of day a script starts at.

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "host/Files.h"
#include "platform/CommandLine.h"
#include "platform/record/RecordingFile.h"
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
    Recording(const CommandLine& options, const Messages& messages) : path_(options.recordFile), messages_(messages) {}

    // Opens the file, before the terminal is taken so that its message is
    // seen; false, said on standard error, when it is not a plain file that
    // can be written.
    bool open();
    // The host the game is to use: the recording one around `inner` when
    // recording, carrying the saved games of savesDir. The file is emptied then.
    Host& wrap(Host& inner, const std::string& savesDir, Files& files);
    // The game does not start after all: an earlier recording of that name
    // is left as it was.
    void abandon() { file_.abandon(); }
    // Why the recording could not be written to the end, to say after the
    // game, once the terminal is given back; empty when it was written whole.
    std::string failure() const;

private:
    std::string path_;
    const Messages& messages_;
    RecordingFile file_;
    std::unique_ptr<RecordingHost> host_;
};

// The script's time of day at start: --clock, else the one a recording's first
// line names, else noon. Negative (and said on standard error) when the clock
// is malformed.
double scriptStartTime(const CommandLine& options, const ScriptHeader& header, const Messages& messages);

}  // namespace grilou
