// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which folder the saved games go to.

#include <string>

namespace grilou {

struct SavesDirQuery {
    std::string option;       // --saves DIR
    bool scriptMode = false;  // --script: saves stay in the working directory
    std::string xdgDataHome;  // XDG_DATA_HOME
    std::string home;         // HOME
    std::string userHome;     // the user's home in the password database
};

// --saves DIR; else, in the script mode, the working directory "."; else
// $XDG_DATA_HOME/grilou/saves when XDG_DATA_HOME is an absolute path; else
// HOME/.local/share/grilou/saves, HOME being $HOME when that is an absolute
// path, else the home the password database gives. An empty or relative
// XDG_DATA_HOME or HOME is ignored, as the XDG rules say. With no usable home
// at all, nothing: there is then no saves folder (never the working
// directory), and every save and load says so.
std::string chooseSavesDir(const SavesDirQuery& query);

// The query for this process: the option, the mode, XDG_DATA_HOME, HOME and
// the user's home in the password database.
SavesDirQuery savesDirQueryOfProcess(const std::string& option, bool scriptMode);

}  // namespace grilou
