// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's data folder (stages/, img/, midi/) is found.

#include <functional>
#include <string>

namespace grilou {

// What the search looks at. Every field may be empty.
struct DataDirQuery {
    std::string option;       // --data DIR
    std::string environment;  // GRILOU_DATA
    std::string executable;   // the running program's own absolute path
    // The source tree's data folder named by the marker file that the build
    // writes next to the program it builds; empty when there is no marker.
    std::string buildMarker;
};

struct DataDirFound {
    std::string dir;  // the folder, when found
    // Else why not: a French message, whose "{}" stands for `folder`, the
    // folder that was refused (made safe to quote).
    std::string error;
    std::string folder;
};

// The marker file's name, in the folder of a program built in a build tree.
inline constexpr const char* kSourceDataMarker = "grilou-source-data";

// The search, in this order: --data, then GRILOU_DATA (each must hold the
// data, or the search fails naming it); then, beside the program,
// ../share/games/grilou and ../share/grilou; then the source tree's data/
// of a program run from its build folder. `holdsData` tells whether a folder
// holds the game's data.
DataDirFound findDataDir(const DataDirQuery& query, const std::function<bool(const std::string&)>& holdsData);

// True when the folder holds the first stage the game draws.
bool folderHoldsData(const std::string& dir);

// The query for this process: the kernel's link to the running program, the
// environment and the build marker beside the program.
DataDirQuery dataDirQueryOfProcess(const std::string& option);

}  // namespace grilou
