// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small world for battles played through the script mode: stages 1 to 19
// as rooms whose row 6 runs from side exit to side exit, the dragon ☼ right
// of the start cell of stage 1, a house door ° above it, and stage 100.

#include <string>

#include "support/GameFixture.h"

namespace grilou::test {

struct World {
    GameFixture data;
    World() {
        for (int n = 1; n <= 19; ++n)
            data.stage(
                n, walledRoom(8, 24, n == 1 ? std::vector<Placed>{{2, 5, "☼"}, {1, 4, "°"}} : std::vector<Placed>{}));
        data.stage(100, walledRoom(10, 30));
    }
};

inline std::string repeatedKey(const std::string& name, int count) {
    std::string keys = "key";
    for (int i = 0; i < count; ++i) keys += " " + name;
    return keys + "\n";
}

// From the start cell of stage 1 to the arrival cell (6, 3) of that stage,
// through the right side exits, without letting time pass.
inline std::string walkTo(int stage) {
    if (stage == 1) return "";
    std::string script = repeatedKey("down", 4) + repeatedKey("right", 20);
    for (int n = 2; n < stage; ++n) script += repeatedKey("right", 21);
    return script;
}

// One ATTAQUER with the first weapon, then time for the throw and the answer.
inline std::string exchange(double seconds = 2.5) { return "key enter enter\nwait " + std::to_string(seconds) + "\n"; }

inline bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The period of the encounter event: 55 timer ticks.
constexpr double kPeriod = 55 / (1193182.0 / 65536.0);

}  // namespace grilou::test
