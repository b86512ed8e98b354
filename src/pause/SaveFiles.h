#pragma once
// The saved games on disk: the typed name mapped to a file in the working
// directory, a write that never damages the previous save of that name, and
// a read that reports the fault instead of ending the game.

#include <optional>
#include <string>
#include <string_view>

namespace grilou {

// Why a typed name cannot be used (empty, or holding a control character),
// as a French message in code page 437; nothing when it is fine.
std::optional<std::string> refuseName(std::string_view typed);

// The host path of a typed name: the name as typed (code page 437 shown as
// UTF-8) followed by ".grl", always relative to the working directory.
std::string savePath(std::string_view typed);

// Writes a temporary file in the same folder, flushes it to disk and renames
// it over the old file. Gives the fault's French message when that fails;
// the old file is then untouched and no temporary file is left behind.
std::optional<std::string> writeSaveFile(const std::string& path, std::string_view bytes);

struct SaveFileRead {
    std::string bytes;
    std::string fault;  // the French message when reading failed, else empty
};
SaveFileRead readSaveFile(const std::string& path);

}  // namespace grilou
