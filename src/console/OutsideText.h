// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text that came from outside the game (a script line, a file name, an option
// value) made safe to quote in a message: a terminal shown it must never take
// any of it as a command.

#include <cstddef>
#include <string>
#include <string_view>

namespace grilou {

// The longest a quoted piece of outside text is shown, in characters.
constexpr std::size_t kOutsideTextShown = 200;
// The most bytes a quoted piece takes: its characters take at most four
// bytes each (an escape \xNN counts as four characters), at most 800 bytes,
// then "..." when it was cut.
constexpr std::size_t kOutsideTextBytes = 4 * kOutsideTextShown + 3;

// The text with every control byte (C0, DEL and the C1 controls) and every
// byte that is not part of valid UTF-8 written as \xNN, cut after
// kOutsideTextShown characters of the result with "..." to show the cut.
std::string outsideText(std::string_view text);

}  // namespace grilou
