// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/Terminfo.h"

#include <unistd.h>

// term.h defines macros named after every capability: it stays in this file.
#include <curses.h>
#include <term.h>

namespace grilou::terminal {

int terminfoColors(const char* term) {
    if (term == nullptr || *term == '\0') return -1;
    // Loads the entry without printing anything; the caller's own terminal
    // entry, if one was loaded, is put back afterwards.
    TERMINAL* previous = cur_term;
    int status = 0;
    if (::setupterm(const_cast<char*>(term), STDOUT_FILENO, &status) != OK) {
        // A failed setupterm may leave a half-made entry behind.
        if (cur_term != previous) ::del_curterm(cur_term);
        ::set_curterm(previous);
        return -1;
    }
    const int colors = ::tigetnum(const_cast<char*>("colors"));
    TERMINAL* loaded = cur_term;
    ::set_curterm(previous);
    if (loaded != previous) ::del_curterm(loaded);
    return colors > 0 ? colors : -1;
}

}  // namespace grilou::terminal
