// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/Terminfo.h"

#include <unistd.h>

#include <cstdint>

// term.h defines macros named after every capability: it stays in this file.
#include <curses.h>
#include <term.h>

namespace grilou::terminal {

namespace {

// Calls `read` with the entry of `term` loaded, without printing anything;
// the caller's own terminal entry, if one was loaded, is put back afterwards.
// False when there is no such entry.
template <typename Read> bool withEntry(const char* term, Read read) {
    if (term == nullptr || *term == '\0') return false;
    TERMINAL* previous = cur_term;
    int status = 0;
    if (::setupterm(const_cast<char*>(term), STDOUT_FILENO, &status) != OK) {
        // A failed setupterm may leave a half-made entry behind.
        if (cur_term != previous) ::del_curterm(cur_term);
        ::set_curterm(previous);
        return false;
    }
    read();
    TERMINAL* loaded = cur_term;
    ::set_curterm(previous);
    if (loaded != previous) ::del_curterm(loaded);
    return true;
}

// A string capability, or null when the entry has none.
const char* stringCapability(const char* name) {
    char* value = ::tigetstr(const_cast<char*>(name));
    // (char*)-1 says the name is not a string capability.
    return value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1 ? nullptr : value;
}

}  // namespace

int terminfoColors(const char* term) {
    int colors = -1;
    withEntry(term, [&] { colors = ::tigetnum(const_cast<char*>("colors")); });
    return colors > 0 ? colors : -1;
}

CursorShapeBytes terminfoCursorShape(const char* term) {
    constexpr int kBlinkingUnderline = 3;
    CursorShapeBytes bytes;
    withEntry(term, [&] {
        const char* shape = stringCapability("Ss");
        const char* own = stringCapability("Se");
        if (!shape || !own) return;
        const char* underline = ::tiparm(shape, kBlinkingUnderline);
        if (!underline) return;
        bytes.underline = underline;
        bytes.own = own;
    });
    return bytes;
}

}  // namespace grilou::terminal
