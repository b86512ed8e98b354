// SPDX-License-Identifier: GPL-3.0-or-later
// Where this program's catalogues are (platform/lang/Language.h), apart from
// the reading of them, which the browser's build uses without this.

#include <filesystem>

#include "platform/lang/Language.h"

namespace grilou {

namespace fs = std::filesystem;

std::vector<std::string> catalogueFoldersOfProcess() {
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    const fs::path folder = program.parent_path();
    return {(folder / "lang").string(), (folder / "../share/games/grilou/lang").lexically_normal().string(),
            (folder / "../share/grilou/lang").lexically_normal().string()};
}

}  // namespace grilou
