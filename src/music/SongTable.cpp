// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/SongTable.h"

namespace grilou {

// Scans a fixed table for the stage number and returns its song name as a new string.
std::optional<std::string> songForStage(float stage) {
    struct Entry {
        float stage;
        const char* song;
    };
    static constexpr Entry kTable[] = {
        {1, kSongStart},    {2, kSongForest},  {9, kSongForest},  {10, kSongVillage},
        {11, kSongVillage}, {12, kSongForest}, {19, kSongForest}, {100, kSongHouse},
        {200, kSongShop},   {300, kSongShop},  {400, kSongHouse}, {500, kSongShop},
    };
    for (const Entry& entry : kTable) {
        // Exact comparison works because float holds these whole numbers exactly; 2.5 matches
        // nothing.
        if (entry.stage == stage) return std::string(entry.song);
    }
    return std::nullopt;
}

}  // namespace grilou
