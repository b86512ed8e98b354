// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SavesDir.h"

namespace grilou {

namespace {

bool absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string chooseSavesDir(const SavesDirQuery& query) {
    if (!query.option.empty()) return query.option;
    if (query.scriptMode) return ".";
    if (absolute(query.xdgDataHome)) return withoutTrailingSlash(query.xdgDataHome) + "/grilou/saves";
    if (absolute(query.home)) return withoutTrailingSlash(query.home) + "/.local/share/grilou/saves";
    return ".";
}

}  // namespace grilou
