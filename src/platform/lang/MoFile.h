// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compiled gettext catalogue (a .mo file, as msgfmt writes it), read from
// its bytes alone: no locale of the machine is involved.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grilou {

struct MoEntry {
    std::string context;  // msgctxt, empty when none
    std::string source;   // msgid: the French text
    std::string translation;
};

// Every translated entry of the file, the header (and any other entry with
// no French text) left out; nothing when the bytes are not a whole .mo file
// (a wrong magic number, a table or a text outside the file). An entry with
// plural forms gives its first form.
std::optional<std::vector<MoEntry>> parseMoFile(std::string_view bytes);

}  // namespace grilou
