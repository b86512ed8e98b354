// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/Locale.h"

#include <cstdlib>
#include <string_view>

#include "platform/lang/Language.h"

namespace grilou {

namespace {

// The language named first in one variable's value: "fr", "en", or "" when
// it names neither. A value is a list parted by colons (LANGUAGE's); each
// entry a locale name such as "en_GB.UTF-8".
std::string frenchOrEnglishIn(std::string_view value) {
    while (!value.empty()) {
        const std::size_t colon = value.find(':');
        const std::string_view entry = value.substr(0, colon);
        const std::string_view code = entry.substr(0, entry.find_first_of("_.@"));
        if (code == "fr" || code == "en") return std::string(code);
        if (colon == std::string_view::npos) break;
        value.remove_prefix(colon + 1);
    }
    return {};
}

bool set(const char* value) { return value && *value; }

}  // namespace

std::string localeLanguage(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    // The locale of the messages is the first of these that is set.
    const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : nullptr;
    const std::string_view named = locale ? locale : "C";
    // As gettext does, LANGUAGE counts only beside a locale other than C.
    const bool plainC = named == "C" || named == "POSIX" || named.substr(0, 2) == "C.";
    if (!plainC && set(language))
        if (std::string code = frenchOrEnglishIn(language); !code.empty()) return code;
    const std::string code = frenchOrEnglishIn(named);
    return code.empty() ? std::string(kFrench) : code;
}

std::string localeLanguageOfProcess() {
    return localeLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                          std::getenv("LANG"));
}

std::string languageInForce(const CommandLine& options, const std::string& locale) {
    if (!options.language.empty()) return options.language;
    if (!options.scriptFile.empty() || !options.replayFile.empty()) return std::string(kFrench);
    return locale;
}

}  // namespace grilou
