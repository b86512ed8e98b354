// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's own texts (its help, its errors, its notices), written
// in French in the source and said in the language asked for.

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/TextCatalogue.h"

namespace grilou {

// Marks a French message that a table holds, for the catalogue's extraction;
// it is translated where it is said.
constexpr std::string_view messageText(std::string_view french) { return french; }

class Messages {
public:
    // French when the catalogue is empty. The catalogue holds UTF-8 texts.
    explicit Messages(const TextCatalogue& texts) : texts_(texts) {}
    // The messages as the source writes them.
    static const Messages& french();

    // The message in the language asked for, each "{}" in it replaced by the
    // next of the values (a file name, a number), in order.
    std::string said(std::string_view french, std::initializer_list<std::string_view> values = {}) const;

private:
    const TextCatalogue& texts_;
};

}  // namespace grilou
