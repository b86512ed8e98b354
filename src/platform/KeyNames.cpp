// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyNames.h"

#include <algorithm>

#include "host/Keys.h"
#include "platform/lang/Messages.h"

namespace grilou {

namespace {

const std::string kBackspace = "\x08";
const std::string kTab = "\t";
const std::string kSpace = " ";

// One line per named key. A key the key map may give other keys to has the
// comment of its line in the settings file; the man page documents that line
// (a test checks that it does).
const KeyName kKeyNames[] = {
    {"up", &keys::kUp, messageText("d'autres touches pour la flèche vers le haut")},
    {"down", &keys::kDown, messageText("d'autres touches pour la flèche vers le bas")},
    {"left", &keys::kLeft, messageText("d'autres touches pour la flèche vers la gauche")},
    {"right", &keys::kRight, messageText("d'autres touches pour la flèche vers la droite")},
    {"enter", &keys::kEnter, messageText("d'autres touches pour Entrée")},
    {"esc", &keys::kEsc, messageText("d'autres touches pour Échap")},
    {"backspace", &kBackspace, ""},
    {"tab", &kTab, ""},
    {"space", &kSpace, ""},
};

bool printableOfItsOwn(std::string_view text) { return text.size() == 1 && text[0] > ' ' && text[0] < 127; }

}  // namespace

std::span<const KeyName> keyNames() { return kKeyNames; }

std::optional<std::string> keyCodeNamed(std::string_view name) {
    const auto* const found =
        std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](const KeyName& key) { return key.name == name; });
    if (found != std::end(kKeyNames)) return *found->code;
    if (printableOfItsOwn(name)) return std::string(name);
    return std::nullopt;
}

std::optional<std::string> nameOfKey(const std::string& code) {
    const auto* const found =
        std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](const KeyName& key) { return *key.code == code; });
    if (found != std::end(kKeyNames)) return std::string(found->name);
    if (printableOfItsOwn(code)) return code;
    return std::nullopt;
}

}  // namespace grilou
