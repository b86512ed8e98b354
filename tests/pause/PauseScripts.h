// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Script pieces for the pause menu and saved games, and a fixture with a
// stage 1 and a forest stage 2 that saved games can lead to.

#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace grilou::test {

// From play: Enter opens the menu, the cursor picks the entry, and the name
// is typed at the prompt; the wait lets the one-second pauses pass.
inline std::string saveAs(const std::string& name) {
    return "key enter enter\n" + (name.empty() ? std::string() : "type " + name + "\n") + "key enter\nwait 2\n";
}
inline std::string loadFrom(const std::string& name) {
    return "key enter down enter\n" + (name.empty() ? std::string() : "type " + name + "\n") + "key enter\nwait 3\n";
}

// The game state's lines of values and possessions (heroRow to fireMagicOwned).
inline std::vector<std::string> heroFields(const ScriptResult& run, int n = -1) {
    std::vector<std::string> values;
    for (const char* name : {"heroRow", "heroCol", "stage", "attack", "defense", "level", "money", "potions", "ethers",
                             "firstWeaponOwned", "bowOwned", "swordOwned", "fireMagicOwned", "monsterColor"})
        values.push_back(std::string(name) + " " + run.field(name, n));
    return values;
}

// The foreground colours of one row (1-based) of the n-th "colors" answer, as hexadecimal digits.
inline std::string colorRow(const ScriptResult& run, int row, int n = -1) {
    std::vector<std::size_t> starts;
    for (std::size_t at = run.out.find("colors\n"); at != std::string::npos; at = run.out.find("colors\n", at + 1))
        if (at == 0 || run.out[at - 1] == '\n') starts.push_back(at + 7);
    if (starts.empty()) return {};
    std::size_t start = starts[n < 0 ? starts.size() - static_cast<std::size_t>(-n) : static_cast<std::size_t>(n)];
    return run.out.substr(start + static_cast<std::size_t>(row - 1) * 81, 80);
}

// The music requests of each "music" answer in turn.
inline std::vector<std::string> musicBlocks(const ScriptResult& run) {
    std::vector<std::string> blocks(1);
    std::size_t from = 0;
    for (std::size_t end = run.out.find("end music\n"); end != std::string::npos;
         end = run.out.find("end music\n", from)) {
        std::string part = run.out.substr(from, end - from);
        std::string& block = blocks.back();
        for (std::size_t at = part.find("music "); at != std::string::npos; at = part.find("music ", at + 1))
            if (at == 0 || part[at - 1] == '\n') block += part.substr(at, part.find('\n', at) - at + 1);
        blocks.emplace_back();
        from = end + 10;
    }
    blocks.pop_back();
    return blocks;
}

struct PauseWorld {
    GameFixture data;
    PauseWorld() {
        data.stage(1, walledRoom(8, 30, {{5, 10, "♣"}}));
        data.stage(2, walledRoom(10, 40));
    }
};

}  // namespace grilou::test
