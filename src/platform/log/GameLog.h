// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's log file: what the player must be told after the game (a fatal
// error, why there was no sound, a recording that failed) is also kept in
// $XDG_STATE_HOME/grilou/grilou.log, so that a game started from a desktop
// menu, whose standard error nobody sees, still leaves it somewhere.

#include <cstddef>
#include <ostream>
#include <string>

#include "platform/lang/Messages.h"

namespace grilou {

// The log never grows past this: the older half is dropped first.
inline constexpr std::size_t kGameLogLimit = 64 * 1024;

// $XDG_STATE_HOME/grilou/grilou.log, or HOME/.local/state/grilou/grilou.log
// when XDG_STATE_HOME is not set or not an absolute path. HOME is `home`
// when that is an absolute path, else `userHome` (the password database's)
// when that is one; empty without a usable home, so that no log lands in the
// working directory.
std::string gameLogPath(const std::string& stateHome, const std::string& home, const std::string& userHome = "");

enum class LogWrite {
    Written,
    Failed,    // the write failed (a full disk, the file-size limit, a read-only file)
    NotAFile,  // a link, a folder, a pipe or a device stands at the log's path: never opened for writing
};

// Appends one line (a newline is added) to the log at `path`, making its
// folders (mode 0700) and the file (mode 0600) when needed. The file is
// opened without following a link and without waiting, and only a plain
// file is written. When the line would take the file past `limit`, the file
// is replaced, as a save is (a temporary file of its own, then a rename), by
// its newer half, read from its end (never more than half the limit), and
// the line. Games writing at once take turns (a lock on the log's folder),
// so that none loses another's line.
LogWrite appendLogLine(const std::string& path, const std::string& line, std::size_t limit = kGameLogLimit);

// The same for this process: the path from the environment, the line
// stamped with the date and time.
LogWrite noteInGameLog(const std::string& message);

// Tells the player "grilou: MESSAGE" on `out` and notes it in the log. Only
// once the terminal is given back: the screen would hide it before. A log
// path that is not a plain file is said once, in the messages' language.
void tellAfterGame(std::ostream& out, const std::string& message, const Messages& messages = Messages::french());

}  // namespace grilou
