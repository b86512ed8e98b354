// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/SaveNames.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace grilou::window {
namespace {

// Chooses names for the save and load prompts from a listing of the saves folder: one past the
// highest number in use for a save, the latest modified file for a load. Both come back without
// the suffix.
constexpr std::string_view kPrefix = "GRILOU";
constexpr std::string_view kSuffix = ".grl";

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A name is typed one key per character, so only printable ASCII without path separators passes.
bool typeable(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~' && c != '/' && c != '\\'; });
}

}  // namespace

// Gaps are not filled: GRILOU1.grl and GRILOU7.grl give GRILOU8, and an empty list gives GRILOU1.
std::string nextSaveName(const std::vector<SaveFileSeen>& saves) {
    long long highest = 0;
    for (const SaveFileSeen& save : saves) {
        const std::string_view name = save.fileName;
        // The prefix and suffix cannot overlap, so a name passing both tests has at least ten
        // characters and the length computed next cannot wrap.
        if (name.rfind(kPrefix, 0) != 0 || !endsWith(name, kSuffix)) continue;
        const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        // Nine digits at most: the sum below never overflows.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Leading zeros do not count: GRILOU007.grl is 7.
        highest = std::max(highest, std::stoll(std::string(digits)));
    }
    return std::string(kPrefix) + std::to_string(highest + 1);
}

std::optional<std::string> newestSaveName(const std::vector<SaveFileSeen>& saves) {
    const SaveFileSeen* newest = nullptr;
    for (const SaveFileSeen& save : saves) {
        if (!endsWith(save.fileName, kSuffix)) continue;
        if (!typeable(std::string_view(save.fileName).substr(0, save.fileName.size() - kSuffix.size()))) continue;
        // Equal times go to the name that sorts first, so the choice does not depend on the
        // listing's order.
        if (!newest || save.modified > newest->modified ||
            (save.modified == newest->modified && save.fileName < newest->fileName))
            newest = &save;
    }
    if (!newest) return std::nullopt;
    return newest->fileName.substr(0, newest->fileName.size() - kSuffix.size());
}

std::vector<SaveFileSeen> listSaveFiles(const std::string& savesDir) {
    std::vector<SaveFileSeen> saves;
    std::error_code error;
    // A folder that cannot be opened gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(savesDir, error)) {
        if (!entry.is_regular_file(error)) continue;
        const auto modified = entry.last_write_time(error);
        if (error) continue;
        // The file clock's count may be wider than 64 bits (emscripten's
        // libc++ counts nanoseconds in 128); any year a file has fits.
        saves.push_back(
            {entry.path().filename().string(), static_cast<long long>(modified.time_since_epoch().count())});
    }
    return saves;
}

}  // namespace grilou::window
