// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reading and writing for the data tools.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace datatools {

std::optional<std::string> readFile(const std::filesystem::path& path);
bool writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace datatools
