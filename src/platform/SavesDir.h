// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which folder the saved games go to.

#include <string>

namespace grilou {

struct SavesDirQuery {
    std::string option;       // --saves DIR
    bool scriptMode = false;  // --script: saves stay in the working directory
    std::string xdgDataHome;  // XDG_DATA_HOME
    std::string home;         // HOME (or the user's home from the password file)
};

// --saves DIR; else, in the script mode, the working directory "."; else
// $XDG_DATA_HOME/grilou/saves when XDG_DATA_HOME is an absolute path (a
// relative one is ignored, as the XDG rules say); else
// $HOME/.local/share/grilou/saves; with no home at all, the working directory.
std::string chooseSavesDir(const SavesDirQuery& query);

// The query for this process: the option, the mode, XDG_DATA_HOME, and HOME
// or, without it, the home the password file gives the user.
SavesDirQuery savesDirQueryOfProcess(const std::string& option, bool scriptMode);

}  // namespace grilou
