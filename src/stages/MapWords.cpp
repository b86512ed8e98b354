// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/MapWords.h"

#include <vector>

#include "game/GameContext.h"

namespace grilou {

namespace {

// Longer words first, so that a word inside another is the longer one's.
const std::string_view kMapWords[] = {
    mapWord("map", "VILLAGE BANANA"), mapWord("map", "AUBERGE"), mapWord("map", "BANANA"),
    mapWord("map", "ARMES"),          mapWord("map", "ARC"),
};

struct Cells {
    std::size_t first;
    std::size_t count;
};

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A word of its own, not a part of a longer one.
bool standsAlone(std::string_view line, std::size_t at, std::size_t length) {
    return (at == 0 || !isLetter(line[at - 1])) && (at + length >= line.size() || !isLetter(line[at + length]));
}

// The word at `at` and the blanks beside it.
Cells cellsOf(std::string_view line, std::size_t at, std::size_t length) {
    std::size_t first = at;
    while (first > 0 && line[first - 1] == ' ') --first;
    std::size_t end = at + length;
    while (end < line.size() && line[end] == ' ') ++end;
    return {first, end - first};
}

}  // namespace

std::string translateMapWords(const GameContext& game, std::string_view line) {
    std::string drawn(line);
    std::vector<bool> taken(line.size(), false);
    for (std::string_view french : kMapWords) {
        const std::string_view translation = game.translated(french, kMapContext);
        if (translation == french) continue;
        for (std::size_t at = line.find(french); at != std::string_view::npos; at = line.find(french, at + 1)) {
            if (taken[at] || !standsAlone(line, at, french.size())) continue;
            const Cells cells = cellsOf(line, at, french.size());
            const std::string_view word = translation.substr(0, cells.count);
            std::string filled(cells.count, ' ');
            filled.replace((cells.count - word.size()) / 2, word.size(), word);
            drawn.replace(cells.first, cells.count, filled);
            for (std::size_t k = cells.first; k < cells.first + cells.count; ++k) taken[k] = true;
        }
    }
    return drawn;
}

}  // namespace grilou
