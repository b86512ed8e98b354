// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's home folder, as the files the game keeps there (the log, the
// pictures) find it: the same rule as the saves folder's.

#include <string>

namespace grilou {

// HOME when it is an absolute path, else the home the password database
// gives when that is one; "" when there is no usable home at all (never a
// relative path, which would put files into the working directory).
std::string usableHome(const std::string& home, const std::string& userHome);

// The same for this process: $HOME and the password database's home.
std::string homeOfProcess();

// Whether a path taken from the environment (an XDG_*_HOME) may be used:
// only an absolute one, as the XDG rules say.
bool isAbsolutePath(const std::string& path);

}  // namespace grilou
