// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved games as files: the typed name mapped to a file in the saves
// folder, a write that never damages the previous save of that name, and a
// read that reports the fault instead of ending the game.

#include <optional>
#include <string>
#include <string_view>

#include "host/Files.h"

namespace grilou {

// Why a typed name cannot be used (empty, or holding a control character),
// as a French message in code page 437; nothing when it is fine.
std::optional<std::string> refuseName(std::string_view typed);

// The host path of a typed name: the name as typed (code page 437 shown as
// UTF-8) followed by ".grl", always under the saves folder. Empty when there
// is no saves folder (savesDir empty): a save or load of it then fails with
// the message of a missing path.
std::string savePath(const std::string& savesDir, std::string_view typed);

// Replaces the file atomically; gives the fault's French message when that
// fails, the old file then untouched.
std::optional<std::string> writeSaveFile(Files& files, const std::string& path, std::string_view bytes);

// A saved game is read no further than 64 KiB, far more than its 13 numbers take.
constexpr std::size_t kMaxSavedGameBytes = 64 * 1024;

struct SaveFileRead {
    std::string bytes;
    std::string fault;      // the French message when reading failed, else empty
    bool wholeFile = true;  // false when the file goes on beyond what was read
};
SaveFileRead readSaveFile(Files& files, const std::string& path);

}  // namespace grilou
