// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window shows the screen: its starting size, full screen, and the
// shape of its pixels.

#include <optional>
#include <string_view>

namespace grilou::window {

// Square pixels show the 720x400 text screen as it is; the 4:3 stretch shows
// it in the shape a PC's monitor gave it.
enum class Aspect { Square, FourThree };

inline std::optional<Aspect> aspectFromName(std::string_view name) {
    if (name == "square") return Aspect::Square;
    if (name == "4:3") return Aspect::FourThree;
    return std::nullopt;
}

inline const char* aspectName(Aspect aspect) { return aspect == Aspect::FourThree ? "4:3" : "square"; }

// The largest starting scale --scale takes.
constexpr int kLargestScale = 16;

struct WindowOptions {
    bool fullscreen = false;
    int scale = 0;  // the starting size in whole multiples; 0: the largest that fits
    Aspect aspect = Aspect::Square;
};

}  // namespace grilou::window
