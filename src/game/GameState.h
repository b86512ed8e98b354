// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one record of every value that several parts of the game share.
// Numbers are single-precision floats; possession flags are the texts "true"
// and "false" (the fire magic starts as the empty text).

#include <cstdint>
#include <string>
#include <vector>

namespace grilou {

struct GameState {
    // Hero and map
    float heroRow = 0;
    float heroCol = 0;
    float stage = 0;

    // Hero's values and possessions
    float attack = 0;
    float defense = 0;
    float level = 0;
    float money = 0;
    float potions = 0;
    float ethers = 0;
    std::string firstWeaponOwned;
    std::string bowOwned;
    std::string swordOwned;
    std::string fireMagicOwned;

    // Next monster and last battle
    float monsterColor = 0;
    float monsterGlyph = 0;
    std::string monsterShot;
    float monsterStrength = 0;
    float battleOutcome = 0;

    // Keys and menus
    std::string lastKey;
    float menuChoice = 0;

    // Files, picture and music
    std::string imageDir;
    std::string midiDir;
    std::string battleSongPath;
    std::vector<std::uint32_t> pictureBuffer;
    std::int16_t midiVector = 0;
    std::int16_t midiLoaded = 0;
    float midiStartTime = 0;
};

inline bool owned(const std::string& flag) { return flag == "true"; }

}  // namespace grilou
