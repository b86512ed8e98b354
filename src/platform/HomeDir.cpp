// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HomeDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace grilou {

// Finds the player's home folder: homeOfProcess gathers $HOME and the password database's entry,
// and usableHome takes the first that starts with a slash, so an empty or relative one gives way
// to the next.
bool isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string usableHome(const std::string& home, const std::string& userHome) {
    for (const std::string& candidate : {home, userHome}) {
        if (!isAbsolutePath(candidate)) continue;
        // "/home/x//" becomes "/home/x", while "/" keeps its one slash.
        std::string folder = candidate;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return "";
}

std::string homeOfProcess() {
    const char* home = std::getenv("HOME");
    std::string userHome;
    if (const passwd* user = ::getpwuid(::getuid()))
        if (user->pw_dir) userHome = user->pw_dir;
    return usableHome(home ? home : "", userHome);
}

}  // namespace grilou
