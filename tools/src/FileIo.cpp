// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileIo.h"

#include <fstream>
#include <iterator>

namespace datatools {

// Moves whole files between disk and memory as raw bytes, without newline translation; a file that
// cannot be opened gives nothing, while an empty one gives an empty string.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    // ofstream creates the file but not its folders.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace datatools
