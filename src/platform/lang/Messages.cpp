// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lang/Messages.h"

namespace grilou {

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

const Messages& Messages::french() {
    static const TextCatalogue none;
    static const Messages messages(none);
    return messages;
}

std::string Messages::say(std::string_view french, std::initializer_list<std::string_view> values) const {
    return fillValues(texts_.look(french), values);
}

}  // namespace grilou
