// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SavesDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace grilou {

namespace {

// Works out the saves folder as plain text: one function gathers the candidates from the process,
// the other returns the first usable one, and neither creates the folder or checks that it exists.
bool absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Stops at one character, so "/" survives, while "/home/a//" becomes "/home/a".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string chooseSavesDir(const SavesDirQuery& query) {
    if (!query.option.empty()) return query.option;
    if (query.scriptMode) return ".";
    if (absolute(query.xdgDataHome)) return withoutTrailingSlash(query.xdgDataHome) + "/grilou/saves";
    for (const std::string& home : {query.home, query.userHome})
        if (absolute(home)) return withoutTrailingSlash(home) + "/.local/share/grilou/saves";
    return "";
}

SavesDirQuery savesDirQueryOfProcess(const std::string& option, bool scriptMode) {
    SavesDirQuery query;
    query.option = option;
    query.scriptMode = scriptMode;
    // An unset variable gives null, which must not reach a std::string; the field then stays
    // empty.
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) query.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME")) query.home = home;
    // A later lookup may overwrite this record, so the path is copied.
    if (const passwd* user = ::getpwuid(::getuid()))
        if (user->pw_dir) query.userHome = user->pw_dir;
    return query;
}

}  // namespace grilou
