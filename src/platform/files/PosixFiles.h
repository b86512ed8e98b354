// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's files on the real file system.

#include <functional>
#include <string>

#include "host/Files.h"

namespace grilou {

// The moments of a replacement a test may hold a save at, to play two games
// saving at once in any order.
enum class ReplaceStep { TemporaryCreated, BeforeRename };
using ReplaceStepHook = std::function<void(ReplaceStep)>;

class PosixFiles : public Files {
public:
    // Opens without blocking and reads only a plain file.
    FileRead read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough = {}) override;

    // Writes a temporary file of a name of its own beside the file (locked
    // while it is written, so that no other game removes it), flushes it to
    // disk, renames it over the file and flushes the folder. Two games saving
    // at once never touch each other's temporary file: the last rename wins,
    // whole. The leftovers of saves killed half-way are removed once no game
    // holds them and they are a minute old. A symbolic link is replaced
    // itself, never its target. An existing file that may not be written, or
    // that is neither a plain file nor a link, is refused and left alone; a
    // replaced file keeps its permissions. While writing, SIGXFSZ and SIGPIPE
    // are ignored, so that a size limit is a fault of the write instead of
    // the end of the program.
    FileFault replace(const std::string& path, std::string_view bytes) override;

    // The saves folder, created (with its missing parents, mode 0700, as
    // the player's private data) by the first file written into it, so that
    // a player who never saves finds nothing made in his home.
    void createOnFirstWrite(std::string folder) { createdOnWrite_ = std::move(folder); }

    // Called at each step of every replacement.
    void onReplaceStep(ReplaceStepHook hook) { replaceStep_ = std::move(hook); }

private:
    std::string createdOnWrite_;
    ReplaceStepHook replaceStep_;
};

// The game's fault for an errno value of an operation on path: the one place
// where the system's errors become the game's.
FileFault faultFromErrno(int error, const std::string& path);

}  // namespace grilou
