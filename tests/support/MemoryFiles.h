// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's files held in memory, for tests and fuzzing: no disk, no working
// directory, and any fault on demand (a full disk, a read-only save, a pipe
// where a stage should be) without root tricks.

#include <map>
#include <set>
#include <string>

#include "host/Files.h"

namespace grilou::test {

class MemoryFiles : public Files {
public:
    // Puts a file there, with every folder on its way.
    void put(const std::string& path, std::string bytes);
    void makeFolder(const std::string& path);
    // The bytes of a file, or "<none>".
    std::string bytesOf(const std::string& path) const;

    FileRead read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough = {}) override;
    FileFault replace(const std::string& path, std::string_view bytes) override;

    std::map<std::string, std::string> files;
    std::set<std::string> folders{".", "/"};
    // Files that may not be replaced, and folders nothing may be written into.
    std::set<std::string> readOnly;
    // The fault that every read and write of a path gives (a pipe, a device, a failing disk).
    std::map<std::string, FileFault> faults;
    // The fault of every write (a full disk).
    FileFault writeFault = FileFault::None;
    // Reads hand their bytes on in pieces of this size.
    std::size_t pieceSize = 4096;
    // Bytes read so far, over every read.
    std::size_t bytesRead = 0;
};

}  // namespace grilou::test
