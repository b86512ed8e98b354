// SPDX-License-Identifier: GPL-3.0-or-later
// The language the locale names, read as gettext reads it, and the language
// a run is played in.

#include <gtest/gtest.h>

#include "platform/launch/Locale.h"

namespace grilou {
namespace {

// One environment and the language it must give. The variables stand in the order localeLanguage
// takes them; a null and an empty string must both count as unset.
struct LocaleCase {
    const char* name;
    const char* language;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null: unset
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

// The first set of LC_ALL, LC_MESSAGES and LANG is the locale in force and hides those after it:
// LC_ALL=de_DE.UTF-8 over an English LANG gives "fr", the fallback. LANGUAGE is a list tried from
// the left, so "de:it:fr:en" skips two codes and gives "fr". It is passed over when no locale is
// set, or when C or POSIX is in force.
const LocaleCase kLocales[] = {
    {"nothing set", nullptr, nullptr, nullptr, nullptr, "fr"},
    {"an English LANG", nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
    {"a bare code", nullptr, nullptr, nullptr, "en", "en"},
    {"a French LANG", nullptr, nullptr, nullptr, "fr_CA.UTF-8", "fr"},
    {"neither French nor English", nullptr, nullptr, nullptr, "de_DE.UTF-8", "fr"},
    {"a modifier", nullptr, nullptr, nullptr, "en_IE@euro", "en"},
    {"LC_ALL over LANG", nullptr, "fr_FR.UTF-8", nullptr, "en_US.UTF-8", "fr"},
    {"LC_MESSAGES over LANG", nullptr, nullptr, "en_GB.UTF-8", "fr_FR.UTF-8", "en"},
    {"an empty variable is unset", "", "", "", "en_US.UTF-8", "en"},
    {"the locale in force is German", nullptr, "de_DE.UTF-8", nullptr, "en_US.UTF-8", "fr"},
    {"LANGUAGE over the locale", "en", nullptr, nullptr, "fr_FR.UTF-8", "en"},
    {"LANGUAGE's first French or English", "de:it:fr:en", nullptr, nullptr, "en_US.UTF-8", "fr"},
    {"LANGUAGE naming neither", "de", nullptr, nullptr, "en_US.UTF-8", "en"},
    {"LANGUAGE beside the C locale", "en", nullptr, nullptr, "C.UTF-8", "fr"},
    {"LANGUAGE with no locale at all", "en", nullptr, nullptr, nullptr, "fr"},
    {"LANGUAGE beside POSIX", "en", "POSIX", nullptr, "en_US.UTF-8", "fr"},
};

TEST(Locale, NamesTheLanguageAsGettextReadsIt) {
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(localeLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

// The locale's language is passed as "en" on each row, so a "fr" nobody asked for shows that the
// locale was set aside, as it must be for a script or a replay.
TEST(Locale, OnlyThePlayersOwnGameFollowsIt) {
    struct Case {
        const char* name;
        const char* asked;
        const char* script;
        const char* replay;
        const char* record;
        const char* expected;
    };
    // A language asked for wins even in a script, and recording a game does not stop it from
    // following the locale.
    const Case cases[] = {
        {"played", "", "", "", "", "en"},
        {"played and recorded", "", "", "", "game.txt", "en"},
        {"a script", "", "game.script", "", "", "fr"},
        {"a replay", "", "", "game.txt", "", "fr"},
        {"asked for, played", "fr", "", "", "", "fr"},
        {"asked for, a script", "en", "game.script", "", "", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLine options;
        options.language = c.asked;
        options.scriptFile = c.script;
        options.replayFile = c.replay;
        options.recordFile = c.record;
        EXPECT_EQ(languageInForce(options, "en"), c.expected);
    }
}

}  // namespace
}  // namespace grilou
