#pragma once
// Where the game's data folder (stages/, img/, midi/) is found.

#include <string>

namespace grilou {

// The folder given with --data; else the working directory when it holds
// stages/; else the folder installed with the program; else the data folder
// of the source tree the program was built from.
std::string findDataDir(const std::string& option);

}  // namespace grilou
