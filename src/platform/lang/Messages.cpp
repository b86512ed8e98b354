// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lang/Messages.h"

namespace grilou {

// Looks a French text up before filling in its values, so catalogue keys keep their {} places;
// french() shares one instance over an empty catalogue.
const Messages& Messages::french() {
    static const TextCatalogue none;
    static const Messages messages(none);
    return messages;
}

std::string Messages::said(std::string_view french, std::initializer_list<std::string_view> values) const {
    return fillValues(texts_.look(french), values);
}

}  // namespace grilou
