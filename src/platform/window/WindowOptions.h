// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window shows the screen: its starting size, full screen, and the
// shape of its pixels.

#include "platform/pixels/Aspect.h"

namespace grilou::window {

// The largest starting scale --scale takes.
constexpr int kLargestScale = 16;

struct WindowOptions {
    bool fullscreen = false;
    int scale = 0;  // the starting size in whole multiples; 0: the largest that fits
    pixels::Aspect aspect = pixels::Aspect::Square;
};

}  // namespace grilou::window
