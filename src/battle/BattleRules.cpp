// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/BattleRules.h"

#include <array>
#include <utility>

namespace grilou {

namespace {

// (attack + defence greater than, level), in increasing order.
constexpr std::array<std::pair<float, float>, 19> kLevelTable{{
    {15, 2},   {30, 3},   {60, 4},   {80, 5},   {120, 6},  {150, 7},  {187, 8},  {200, 9},  {220, 10}, {230, 11},
    {260, 12}, {290, 13}, {300, 14}, {320, 15}, {350, 16}, {390, 17}, {430, 18}, {480, 19}, {500, 20},
}};

}  // namespace

// Walks the whole table and keeps the last threshold passed, which relies on the increasing order.
// The comparison is strict: 120 gives level 5, 121 gives 6, and 15 keeps the held level.
float levelForPower(float power, float heldLevel) {
    float level = heldLevel;
    for (const auto& [threshold, levelAbove] : kLevelTable)
        if (power > threshold) level = levelAbove;
    return level;
}

void attackCommand(GameState& state) {
    state.money = state.money + 10;
    state.defense = state.defense + 1;
    state.attack = state.attack + 2;
    // Uses the values just raised: attack 10 and defence 4 become 12 and 5, and their sum of 17
    // gives level 2.
    state.level = levelForPower(state.attack + state.defense, state.level);
}

// At level 2, two hits beat a fresh monster on stage 5, but stage 12 takes four.
void weaponHit(const GameState& state, BattleValues& battle) {
    if (state.stage < 11) battle.monsterDamage = battle.monsterDamage + state.level;
    if (state.stage > 11) battle.monsterDamage = battle.monsterDamage + (state.level - 1);
}

void monsterTurnStart(GameState& state) {
    state.attack = state.attack - 2;
    state.defense = state.defense - 1;
}

void monsterTurnEnd(BattleValues& battle, float monsterStrength) {
    battle.heroDamage = battle.heroDamage + monsterStrength;
}

// Heals fully, whatever the damage. The caller checks first that a potion is left.
void usePotion(GameState& state, BattleValues& battle) {
    state.potions = state.potions - 1;
    battle.heroDamage = 0;
}

void useEther(GameState& state) { state.ethers = state.ethers - 1; }

void fireSpell(BattleValues& battle) { battle.monsterDamage = battle.monsterDamage + 6; }

bool monsterBeaten(const BattleValues& battle) { return battle.monsterDamage > 3; }

// With a strength of 2 the damage goes 2, 4, 6, so the third strike is fatal.
bool heroBeaten(const BattleValues& battle) { return battle.heroDamage > 5; }

}  // namespace grilou
