// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a script one line at a time without ever holding more than the
// longest line a script may have, whatever the source (the zero device, a
// file of one endless line).

#include <cstddef>
#include <istream>
#include <string>

namespace grilou {

// The longest line of a script or a recording, in bytes, not counting its
// line end (LF or CR LF).
constexpr std::size_t kLongestScriptLine = 65536;

enum class ScriptLineRead { Line, TooLong, End };

// Reads the next line into `line`, without its line end. TooLong once more
// than kLongestScriptLine bytes came without a line end: the rest of that
// line is left unread. End when the source holds nothing more.
ScriptLineRead readScriptLine(std::istream& source, std::string& line);

}  // namespace grilou
