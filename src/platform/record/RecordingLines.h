// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines a recording is made of: script-mode lines written while a person
// plays, so that the script mode can play the same game again.

#include <optional>
#include <string>
#include <vector>

namespace grilou {

// The script-mode name of a key code ("up", "enter", "space", "a"), or
// nothing for a key the script mode cannot type (the control characters
// other than Enter, Esc, Backspace and Tab).
std::optional<std::string> scriptKeyName(const std::string& code);

// One script line that puts all these keys into the buffer at once: `type
// TEXT` for a run of two or more printable characters that neither starts
// nor ends with a space (a blank at an edge of the line is easy to lose),
// `key NAME ...` otherwise. Every key must have a scriptKeyName.
std::string scriptLineForKeys(const std::vector<std::string>& codes);

// A whole number of microseconds as the `wait` argument: "0.5", "12",
// "0.000001".
std::string waitArgument(long long micros);

// "HH:MM:SS.hh" for a time of day in hundredths of a second.
std::string clockText(long long hundredths);

// The first line of a recording, and the --clock value it names (nothing when
// the line is not a recording's first line).
std::string recordingHeader(const std::string& version, long long startHundredths);
std::optional<std::string> clockOfHeader(const std::string& line);

}  // namespace grilou
