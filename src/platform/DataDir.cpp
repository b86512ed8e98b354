#include "platform/DataDir.h"

#include <filesystem>

namespace grilou {

std::string findDataDir(const std::string& option) {
    namespace fs = std::filesystem;
    if (!option.empty()) return option;
    std::error_code ignored;
    if (fs::is_directory("stages", ignored)) return ".";
    for (const char* candidate : {GRILOU_INSTALLED_DATA_DIR, GRILOU_SOURCE_DATA_DIR})
        if (fs::is_directory(fs::path(candidate) / "stages", ignored)) return candidate;
    return ".";
}

}  // namespace grilou
