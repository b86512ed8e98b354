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

using FolderTest = std::function<bool(const std::string&)>;

// The search, in this order: --data, then GRILOU_DATA, either taken as it is
// when it is a folder (`isFolder`; files missing in it are the game's own
// fatal errors, once it runs), else the search fails naming it; then, beside
// the program, ../share/games/grilou and ../share/grilou; then the source
// tree's data/ of a program run from its build folder. Those last are taken
// only when they hold the game's data (`holdsData`).
DataDirFound findDataDir(const DataDirQuery& query, const FolderTest& holdsData, const FolderTest& isFolder);

// True when the folder holds the first stage the game draws.
bool folderHoldsData(const std::string& dir);
// True when the path names a folder (or a link to one).
bool isExistingFolder(const std::string& path);

// The query for this process: the kernel's link to the running program, the
// environment and the build marker beside the program.
DataDirQuery dataDirQueryOfProcess(const std::string& option);

}  // namespace grilou
