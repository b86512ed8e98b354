// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small file helpers shared by the saved-game tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace grilou::test {

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void putFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Names of the files in a folder, to see that nothing was left behind.
inline std::size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

}  // namespace grilou::test
