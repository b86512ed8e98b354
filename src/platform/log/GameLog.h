// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's log file: what the player must be told after the game (a fatal
// error, why there was no sound, a recording that failed) is also kept in
// $XDG_STATE_HOME/grilou/grilou.log, so that a game started from a desktop
// menu, whose standard error nobody sees, still leaves it somewhere.

#include <cstddef>
#include <ostream>
#include <string>

namespace grilou {

// The log never grows past this: the older half is dropped first.
inline constexpr std::size_t kGameLogLimit = 64 * 1024;

// $XDG_STATE_HOME/grilou/grilou.log, or ~/.local/state/grilou/grilou.log when
// XDG_STATE_HOME is not set or not an absolute path; empty without a home.
std::string gameLogPath(const std::string& stateHome, const std::string& home);

// Appends one line (a newline is added) to the log at `path`, making its
// folders (mode 0700) and the file (mode 0600) when needed. When the line
// would take the file past `limit`, the older half of the file is dropped
// first, at a line's end. False when the line could not be written.
bool appendLogLine(const std::string& path, const std::string& line, std::size_t limit = kGameLogLimit);

// The same for this process: the path from the environment, the line
// stamped with the date and time. A log that cannot be written is ignored.
void noteInGameLog(const std::string& message);

// Tells the player "grilou: MESSAGE" on `out` and notes it in the log. Only
// once the terminal is given back: the screen would hide it before.
void tellAfterGame(std::ostream& out, const std::string& message);

}  // namespace grilou
