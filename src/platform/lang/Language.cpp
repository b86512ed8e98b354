// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lang/Language.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "console/Cp437.h"
#include "platform/lang/Messages.h"
#include "platform/lang/MoFile.h"

namespace grilou {

namespace fs = std::filesystem;

namespace {

// No catalogue is larger than this; a larger file is not one.
constexpr std::uintmax_t kMaxCatalogueBytes = 4 * 1024 * 1024;

// The size is checked before the file is opened, so an oversized one is never loaded into memory.
std::optional<std::string> readCatalogue(const fs::path& path) {
    std::error_code failed;
    const std::uintmax_t size = fs::file_size(path, failed);
    if (failed || size > kMaxCatalogueBytes) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A failed open sets the fail state without end of file, which tells it from an empty file.
    if (!file && !file.eof()) return std::nullopt;
    return bytes;
}

}  // namespace

// Allowing letters alone also keeps slashes and dots out of the file name loadLanguage builds from
// the code.
bool isLanguageCode(std::string_view code) {
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char letter) { return letter >= 'a' && letter <= 'z'; });
}

Language loadLanguage(std::string_view code, const std::vector<std::string>& folders) {
    Language language;
    if (code == kFrench) return language;
    const std::string name = std::string(code) + ".mo";
    std::error_code ignored;
    for (const std::string& folder : folders) {
        const fs::path path = fs::path(folder) / name;
        if (!fs::exists(path, ignored)) continue;
        const std::optional<std::string> bytes = readCatalogue(path);
        const auto entries = bytes ? parseMoFile(*bytes) : std::nullopt;
        // The first catalogue that exists decides: if it cannot be read or parsed, later folders
        // are not tried.
        if (!entries) {
            language.fallback =
                Messages::french().said("le catalogue {} est illisible : le jeu reste en français", {path.string()});
            return language;
        }
        for (const MoEntry& entry : *entries) {
            language.messages.add(entry.source, entry.translation, entry.context);
            // The screens' table gets source and context in code page 437 as well, since its
            // lookups are made with texts in that encoding.
            language.screenTexts.add(utf8ToCp437(entry.source), utf8ToCp437(entry.translation),
                                     utf8ToCp437(entry.context));
        }
        // Set only once the entries are in, so every earlier return still says French.
        language.code = std::string(code);
        return language;
    }
    // Reached when no folder holds the file, or when the list of folders is empty.
    language.fallback = Messages::french().said("aucun catalogue {} n'est installé : le jeu reste en français", {name});
    return language;
}

std::vector<std::string> catalogueFoldersOfProcess() {
    std::error_code failed;
    // The link leads to the running program whatever the current folder is. If it cannot be read,
    // the empty list makes loadLanguage report that no catalogue is installed.
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    const fs::path folder = program.parent_path();
    // For /usr/games/grilou this gives /usr/games/lang, /usr/share/games/grilou/lang and
    // /usr/share/grilou/lang.
    return {(folder / "lang").string(), (folder / "../share/games/grilou/lang").lexically_normal().string(),
            (folder / "../share/grilou/lang").lexically_normal().string()};
}

}  // namespace grilou
