// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's own files are on the machine: the data folder found at
// start and the folder of the saved games.

#include <string>

namespace grilou {

// Maps the game's own paths ("stages\st1.ach", "midi\foret.mid") onto the
// data folder found at start, and names the folder of the saved games.
struct DataPaths {
    std::string dataDir;
    std::string savesDir = ".";
    std::string hostPath(const std::string& gamePath) const;
};

}  // namespace grilou
