// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold for any bytes given to the saved-game reader: it never
// fails in any other way than refusing, and what it accepts is written again
// as a file that reads back to exactly the same numbers.

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pause/SavedGameFile.h"

namespace grilou {

// Returns whether the reader accepted the bytes; aborts when the property breaks.
inline bool checkSavedGameBytes(std::string_view bytes) {
    auto read = parseSavedGame(bytes);
    if (!read) return false;
    const std::string written = formatSavedGame(*read);
    auto again = parseSavedGame(written);
    if (!again) std::abort();
    // The same bits, or the same value (-0 and 0 differ in bits only); any
    // other difference is a fault.
    for (std::size_t i = 0; i < read->fields.size(); ++i) {
        const float before = read->fields[i];
        const float after = again->fields[i];
        if (std::bit_cast<std::uint32_t>(before) != std::bit_cast<std::uint32_t>(after) && before != after)
            std::abort();
    }
    if (formatSavedGame(*again) != written) std::abort();
    if (written.size() < 2 || written.compare(written.size() - 2, 2, "\r\n") != 0) std::abort();
    return true;
}

}  // namespace grilou
