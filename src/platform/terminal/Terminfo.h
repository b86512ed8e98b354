// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the system's terminfo database says about a terminal.

#include <string>

namespace grilou::terminal {

// The number of colours the terminfo entry of `term` (a TERM value) gives,
// or -1 when there is no entry, no TERM, or no colours in the entry.
int terminfoColors(const char* term);

// The bytes that ask the terminal for a blinking underline cursor, and those
// that give it its own cursor back (the entry's Ss with shape 3, and its Se).
// Both empty unless the entry has both.
struct CursorShapeBytes {
    std::string underline;
    std::string own;
};
CursorShapeBytes terminfoCursorShape(const char* term);

}  // namespace grilou::terminal
