// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SoundFontSearch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/lang/Messages.h"

namespace grilou {

namespace fs = std::filesystem;

// Chooses a SoundFont from a list of folders, or checks a named one by its first bytes. The search
// makes two passes, so the preferred name in the last folder still beats another file in the
// first. File system errors go into error codes, so a missing folder is passed over instead of
// throwing.
std::vector<std::string> defaultSoundFontDirs() { return {"/usr/share/sounds/sf2", "/usr/share/soundfonts"}; }

std::optional<std::string> findSoundFont(const std::vector<std::string>& dirs) {
    std::error_code error;
    for (const std::string& dir : dirs) {
        const fs::path preferred = fs::path(dir) / "default-GM.sf2";
        if (fs::is_regular_file(preferred, error)) return preferred.string();
    }
    for (const std::string& dir : dirs) {
        std::vector<std::string> found;
        for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
            const fs::path& path = it->path();
            if (path.extension() == ".sf2" && fs::is_regular_file(path, error)) {
                found.push_back(path.string());
            }
        }
        error.clear();
        // Folders list their entries in no set order; taking the smallest path makes the choice
        // repeatable.
        if (!found.empty()) return *std::min_element(found.begin(), found.end());
    }
    return std::nullopt;
}

std::string checkSoundFont(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return std::string(messageText("fichier introuvable"));
    // Only a regular file is opened: a folder or a pipe is no SoundFont, and
    // opening a pipe could wait for ever.
    if (!fs::is_regular_file(status)) return std::string(messageText("pas un fichier ordinaire"));
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string(messageText("illisible"));
    char header[12] = {};
    in.read(header, sizeof header);
    const std::string_view bytes(header, static_cast<std::size_t>(in.gcount()));
    // A RIFF file holds its tag in bytes 0 to 3, a size in 4 to 7, not checked here, and its form
    // type in 8 to 11. A shorter file fails on the count read.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "sfbk")
        return std::string(messageText("pas une SoundFont"));
    return {};
}

}  // namespace grilou
