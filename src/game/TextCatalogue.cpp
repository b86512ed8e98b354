// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TextCatalogue.h"

namespace grilou {

// Inserted values are not searched for marks. Marks left when the values run out stay as written,
// so "{}/{}" with only "3" gives "3/{}"; surplus values are ignored.
std::string fillValues(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    const auto* value = values.begin();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = text.find("{}", at);
        if (mark == std::string_view::npos || value == values.end()) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, mark - at)).append(*value++);
        at = mark + 2;
    }
    return out;
}

// A context and its text are joined as gettext joins them, by byte 4.
std::string TextCatalogue::key(std::string_view french, std::string_view context) {
    if (context.empty()) return std::string(french);
    return std::string(context) + '\x04' + std::string(french);
}

// Adding the same text and context again replaces the earlier translation.
void TextCatalogue::add(std::string_view french, std::string_view translation, std::string_view context) {
    entries_[key(french, context)] = std::string(translation);
}

// The view points into the catalogue or at the caller's own text, so it must not outlive whichever
// it is. A text known only under another context counts as missing.
std::string_view TextCatalogue::look(std::string_view french, std::string_view context) const {
    if (entries_.empty()) return french;
    const auto found = entries_.find(key(french, context));
    return found == entries_.end() ? french : std::string_view(found->second);
}

}  // namespace grilou
