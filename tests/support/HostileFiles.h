// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Things that stand where the game expects one of its files but are no
// proper file of it: what every loader must refuse or read without harm.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace grilou::test {

enum class Hostile { Folder, Pipe, Empty, Huge, Binary, ZeroDevice };

inline const char* hostileName(Hostile kind) {
    switch (kind) {
    case Hostile::Folder: return "folder";
    case Hostile::Pipe: return "pipe";
    case Hostile::Empty: return "empty";
    case Hostile::Huge: return "huge";
    case Hostile::Binary: return "binary";
    case Hostile::ZeroDevice: return "zero device";
    }
    return "?";
}

// Replaces whatever is at path. "Huge" is a sparse file of 1 GiB of bytes 0,
// which costs no disk; "binary" holds every byte value, many times over.
inline void makeHostile(const std::filesystem::path& path, Hostile kind) {
    namespace fs = std::filesystem;
    fs::remove_all(path);
    switch (kind) {
    case Hostile::Folder: fs::create_directory(path); break;
    case Hostile::Pipe: ::mkfifo(path.c_str(), 0600); break;
    case Hostile::Empty: std::ofstream{path}; break;
    case Hostile::Huge:
        std::ofstream{path};
        fs::resize_file(path, std::uintmax_t{1} << 30);
        break;
    case Hostile::Binary: {
        std::string bytes;
        for (int i = 0; i < 40 * 256; ++i) bytes += static_cast<char>((i * 37) % 256);
        std::ofstream(path, std::ios::binary) << bytes;
        break;
    }
    case Hostile::ZeroDevice: fs::create_symlink("/dev/zero", path); break;
    }
}

}  // namespace grilou::test
