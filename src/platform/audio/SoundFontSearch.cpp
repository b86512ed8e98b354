#include "platform/audio/SoundFontSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace grilou {

namespace fs = std::filesystem;

std::vector<std::string> defaultSoundFontDirs() {
    return {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
}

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
        if (!found.empty()) return *std::min_element(found.begin(), found.end());
    }
    return std::nullopt;
}

}  // namespace grilou
