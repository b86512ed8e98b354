// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the locale, read as gettext reads it, for the player's own
// game when neither the command line nor the settings name one.

#include <string>

#include "platform/CommandLine.h"

namespace grilou {

// The language a player's game is shown in when neither the command line
// nor the settings name one, as gettext reads the locale: the first French
// or English entry of LANGUAGE (a list parted by colons, which counts only
// beside a locale other than C or POSIX), else the language of the locale,
// the first of LC_ALL, LC_MESSAGES and LANG that is set; French when it is
// neither. Each argument is that variable's value (null or empty: unset).
std::string localeLanguage(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
// The same for this process's environment.
std::string localeLanguageOfProcess();
// The language a run is played in: the one asked for; else, for the
// player's own game, the locale's; else (a script, a replay) French, so that
// a script plays the same everywhere.
std::string languageInForce(const CommandLine& options, const std::string& locale);

}  // namespace grilou
