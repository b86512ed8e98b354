// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape of the shown pixels, which the window's options choose.

#include <optional>
#include <string_view>

namespace grilou::pixels {

// Square pixels show the 720x400 text screen as it is; the 4:3 stretch shows
// it in the shape a PC's monitor gave it.
enum class Aspect { Square, FourThree };

inline std::optional<Aspect> aspectFromName(std::string_view name) {
    if (name == "square") return Aspect::Square;
    if (name == "4:3") return Aspect::FourThree;
    return std::nullopt;
}

inline const char* aspectName(Aspect aspect) { return aspect == Aspect::FourThree ? "4:3" : "square"; }

}  // namespace grilou::pixels
