// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a typed save name may hold so that it stays one file in the saves
// folder: never a path, never a hidden file.

#include <optional>
#include <string>
#include <string_view>

namespace grilou {

// Why the name (code page 437 bytes) cannot be a file name of its own: it
// holds a "/" or a "\" (a path into another folder), or starts with "."
// (".", "..", and hidden files, among them the save's own temporary files).
// A French message in code page 437, or nothing when the name is fine.
std::optional<std::string> refuseFileName(std::string_view typed);

}  // namespace grilou
