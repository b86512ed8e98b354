// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TextCatalogue.h"

namespace grilou {

// A context and its text are joined as gettext joins them, by byte 4.
std::string TextCatalogue::key(std::string_view french, std::string_view context) {
    if (context.empty()) return std::string(french);
    return std::string(context) + '\x04' + std::string(french);
}

void TextCatalogue::add(std::string_view french, std::string_view translation, std::string_view context) {
    entries_[key(french, context)] = std::string(translation);
}

std::string_view TextCatalogue::look(std::string_view french, std::string_view context) const {
    if (entries_.empty()) return french;
    const auto found = entries_.find(key(french, context));
    return found == entries_.end() ? french : std::string_view(found->second);
}

}  // namespace grilou
