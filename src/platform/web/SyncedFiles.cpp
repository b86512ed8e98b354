// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/SyncedFiles.h"

#include "platform/web/PageBridge.h"

namespace grilou::web {

FileFault SyncedFiles::replace(const std::string& path, std::string_view bytes) {
    const FileFault fault = files_.replace(path, bytes);
    // Runs only after a successful replace, and suspends the game, so None is returned once the
    // wait is over.
    if (fault == FileFault::None) pageKeepSaves();
    return fault;
}

}  // namespace grilou::web
