// SPDX-License-Identifier: GPL-3.0-or-later
#include "pause/SaveName.h"

#include "console/Cp437.h"

namespace grilou {

// Tests for separators first, then for a leading point: "../x" gets the message about slashes, and
// an empty name passes here.
std::optional<std::string> refuseFileName(std::string_view typed) {
    if (typed.find_first_of("/\\") != std::string_view::npos)
        // fit: 79
        return utf8ToCp437("Nom refusé : pas de / ni de \\ dans un nom");
    // fit: 79
    if (!typed.empty() && typed.front() == '.') return utf8ToCp437("Nom refusé : pas de point au début");
    return std::nullopt;
}

}  // namespace grilou
