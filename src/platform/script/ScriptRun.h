// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One whole run of the game in the headless script mode: keys from the
// script, answers to `out`, script faults to `err`. Returns the exit status.

#include <iosfwd>

#include "host/Files.h"
#include "platform/Choices.h"
#include "platform/SessionParts.h"

namespace grilou {

// What a script run reads and writes.
struct ScriptStreams {
    std::istream& script;
    std::ostream& out;  // the answers
    std::ostream& err;  // the script's faults
    // A recording's script (or one that begins as a recording does) writes
    // no file: its "shot" lines are refused.
    bool fromRecording = false;
};

// The game run by the script from `startTimeOfDay`, on `files` and
// `folders`, as the choices say: their language, their key map, and with
// --speech the texts the game speaks kept for the script's `speech` lines,
// `key f1` and `key f2` speaking where the hero stands and the last text.
// `record` puts a host of its own above the mapped script host (to record
// the run).
int runScriptMode(const Choices& choices, const ScriptStreams& streams, double startTimeOfDay, Files& files,
                  const DataPaths& folders, const HostWrapper& record = {});

}  // namespace grilou
