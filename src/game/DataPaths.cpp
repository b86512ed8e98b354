// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/DataPaths.h"

#include <algorithm>

namespace grilou {

// With dataDir "/data", "stages\st1.ach" becomes "/data/stages/st1.ach"; an empty dataDir adds no
// prefix, leaving the path relative.
std::string DataPaths::hostPath(const std::string& gamePath) const {
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (dataDir.empty()) return path;
    return dataDir + "/" + path;
}

}  // namespace grilou
