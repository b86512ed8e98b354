// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/CarriedSaves.h"

#include <dirent.h>

#include <algorithm>

#include "platform/script/ScriptLine.h"

namespace grilou {

namespace {

// Gathers the saved games a recording takes along: names are filtered and sorted first, then each
// file is read and kept if it fits. A folder that is unnamed or cannot be opened gives an empty
// list, and an unsuitable file is skipped without stopping the rest.
std::vector<std::string> savableNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* entries = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!entries) return names;
    while (const dirent* entry = ::readdir(entries))
        if (savableFileName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(entries);
    // readdir promises no order; sorting makes the choice repeatable when the maximum cuts the
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<SaveFileArguments> savedGamesToCarry(const std::string& folder, Files& files) {
    std::vector<SaveFileArguments> carried;
    for (const std::string& name : savableNamesIn(folder)) {
        if (carried.size() == kMostCarriedSaves) break;
        std::string path = folder;
        // One byte more than allowed is asked for, so that an oversized file shows itself in the
        // size test below.
        FileRead file = files.read(path.append("/").append(name), kLargestCarriedSave + 1);
        if (file.fault != FileFault::None || file.bytes.size() > kLargestCarriedSave) continue;
        if (saveFileLine(name, file.bytes).size() > kLongestScriptLine) continue;
        carried.push_back(SaveFileArguments{name, std::move(file.bytes)});
    }
    return carried;
}

}  // namespace grilou
