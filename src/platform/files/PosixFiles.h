// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's files on the real file system.

#include <string>

#include "host/Files.h"

namespace grilou {

class PosixFiles : public Files {
public:
    // Opens without blocking and reads only a plain file.
    FileRead read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough = {}) override;

    // Writes PATH.tmp beside the file (reusing a leftover of an interrupted
    // save of that name), flushes it to disk and renames it over the file.
    // An existing file that may not be written, or that is not a plain file,
    // is refused and left alone; a replaced file keeps its permissions. While
    // writing, SIGXFSZ and SIGPIPE are ignored, so that a size limit is a
    // fault of the write instead of the end of the program.
    FileFault replace(const std::string& path, std::string_view bytes) override;

    // The saves folder, created (with its missing parents, mode 0700, as
    // the player's private data) by the first file written into it, so that
    // a player who never saves finds nothing made in his home.
    void createOnFirstWrite(std::string folder) { createdOnWrite_ = std::move(folder); }

private:
    std::string createdOnWrite_;
};

// The game's fault for an errno value of an operation on path: the one place
// where the system's errors become the game's.
FileFault faultFromErrno(int error, const std::string& path);

}  // namespace grilou
