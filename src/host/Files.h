// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of the game, as the game sees them: a bounded read of a whole
// file, and the atomic replacement of one, each giving its fault instead of
// throwing. The launch hands the game an implementation on the real file
// system; tests hand it one in memory that can fail in any way asked.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace grilou {

// Why a file operation failed, in the game's own terms. Each has one French
// message (console/FileFaultMessage.h); None is success.
enum class FileFault {
    None,
    FileNotFound,  // no file of that name
    PathNotFound,  // a folder on the way is missing or is not a folder
    AccessDenied,  // a folder that may not be written or read, or a folder where a file is wanted
    ReadOnlyFile,  // a file that may not be replaced
    DiskFull,      // no room left, or beyond the size a file may have
    NameTooLong,   // a file name (or path) longer than the folder allows
    DeviceError,   // any other fault, and anything that is not a plain file (a pipe, a device)
};

struct FileRead {
    std::string bytes;  // what was read; empty after a fault
    FileFault fault = FileFault::None;
    bool wholeFile = true;  // false when the read stopped before the end of the file
};

// Tells, after each piece read, whether the bytes read so far are enough.
using EnoughRead = std::function<bool(std::string_view readSoFar)>;

class Files {
public:
    virtual ~Files() = default;

    // Reads the plain file at path from its start: never more than maxBytes,
    // and no further once `enough` (when given) says so. A folder, a pipe or a
    // device is refused without being read, and never makes the game wait.
    virtual FileRead read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough = {}) = 0;

    // Replaces the file at path with the bytes, or leaves it exactly as it was
    // and says why. A symbolic link is replaced itself, never its target.
    virtual FileFault replace(const std::string& path, std::string_view bytes) = 0;
};

}  // namespace grilou
