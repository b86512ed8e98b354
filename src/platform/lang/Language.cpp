// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lang/Language.h"

#include <algorithm>
#include <optional>

#include "console/Cp437.h"
#include "platform/files/PosixFiles.h"
#include "platform/lang/Messages.h"
#include "platform/lang/MoFile.h"

namespace grilou {

namespace {

// No catalogue is larger than this; a larger file is not one.
constexpr std::size_t kMaxCatalogueBytes = 4 * 1024 * 1024;

}  // namespace

// A code that passes holds no slash or dot, so the file name loadLanguage() makes from it stays
// inside the folder searched; "en" passes, "EN" and "en_GB" do not.
bool isLanguageCode(std::string_view code) {
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char letter) { return letter >= 'a' && letter <= 'z'; });
}

Language loadLanguage(std::string_view code, const std::vector<std::string>& folders) {
    Language language;
    if (code == kFrench) return language;
    const std::string name = std::string(code) + ".mo";
    PosixFiles files;
    for (const std::string& folder : folders) {
        std::string path = folder;
        path.append("/").append(name);
        // One byte beyond the limit is asked for, so that a file too large shows itself: 4194304
        // bytes are accepted, 4194305 are not.
        const FileRead file = files.read(path, kMaxCatalogueBytes + 1);
        // Only a missing catalogue sends the search on to the next folder; one that is there but
        // unreadable ends it, and is reported.
        if (file.fault == FileFault::FileNotFound || file.fault == FileFault::PathNotFound) continue;
        const bool whole = file.fault == FileFault::None && file.bytes.size() <= kMaxCatalogueBytes;
        const auto entries = whole ? parseMoFile(file.bytes) : std::nullopt;
        if (!entries) {
            language.fallback =
                Messages::french().said("le catalogue {} est illisible : le jeu reste en français", {path});
            return language;
        }
        for (const MoEntry& entry : *entries) {
            language.messages.add(entry.source, entry.translation, entry.context);
            // The keys are converted as well as the translations, so that both sides of this
            // catalogue are in code page 437.
            language.screenTexts.add(utf8ToCp437(entry.source), utf8ToCp437(entry.translation),
                                     utf8ToCp437(entry.context));
        }
        // Set only once both catalogues are filled; every earlier return leaves the code French.
        language.code = std::string(code);
        return language;
    }
    language.fallback = Messages::french().said("aucun catalogue {} n'est installé : le jeu reste en français", {name});
    return language;
}

}  // namespace grilou
