// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the game is played in: French, the game's own, unless
// another is asked for and its catalogue (lang/CODE.mo) can be read.

#include <string>
#include <string_view>
#include <vector>

#include "game/TextCatalogue.h"

namespace grilou {

inline constexpr std::string_view kFrench = "fr";

struct Language {
    std::string code = std::string(kFrench);  // the language in use
    TextCatalogue screenTexts;                // code page 437, for the game's screens
    TextCatalogue messages;                   // UTF-8, for the command line and the terminal
    // Why French is used instead of the language asked for; empty when it was not.
    std::string fallback;
};

// A language code as --lang takes it: two or three small letters ("en").
bool isLanguageCode(std::string_view code);

// The language of that code, its catalogue taken from the first of the
// folders that holds one. A catalogue that is missing or cannot be read
// leaves French, and says why in `fallback` (in French).
Language loadLanguage(std::string_view code, const std::vector<std::string>& folders);

// Where this program's catalogues are: lang/ beside it (a build folder), then
// lang/ in its installed data folder, ../share/games/grilou or ../share/grilou.
std::vector<std::string> catalogueFoldersOfProcess();

}  // namespace grilou
