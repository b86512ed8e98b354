// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the system's terminfo database says about a terminal.

namespace grilou::terminal {

// The number of colours the terminfo entry of `term` (a TERM value) gives,
// or -1 when there is no entry, no TERM, or no colours in the entry.
int terminfoColors(const char* term);

}  // namespace grilou::terminal
