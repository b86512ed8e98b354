// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of a battle: life units, what a hit, the spell and the monster's
// turn do, potions and ethers, and the level that follows attack + defence.
// Nothing here rounds or clamps: attack and defence may fall below their
// start values and the level may go down.

#include "game/GameState.h"

namespace grilou {

// The values of one battle; all 0 when it starts, gone when it ends.
struct BattleValues {
    float monsterDamage = 0;  // of the monster's four life units
    float heroDamage = 0;     // of the hero's six life units
    float weaponStep = 0;     // 0..6, the flight of a thrown weapon
};

// ATTAQUER: pays 10 DH and raises defence by 1 and attack by 2, then the level.
void attackCommand(GameState& state);
// The level of the highest threshold that attack + defence exceeds, or the
// level held when it exceeds none (15 or less).
float levelForPower(float power, float heldLevel);
// The weapon reaches the monster: the level below stage 11, one less above,
// nothing on stage 11 itself.
void weaponHit(const GameState& state, BattleValues& battle);
// The monster's turn takes the growth of ATTAQUER back (the level stays) ...
void monsterTurnStart(GameState& state);
// ... and, once its shot has been shown, strikes.
void monsterTurnEnd(BattleValues& battle, float monsterStrength);
void usePotion(GameState& state, BattleValues& battle);
// An ether used from the items menu is spent for nothing.
void useEther(GameState& state);
// The fire spell: six units at once; the ether it needs is not used up.
void fireSpell(BattleValues& battle);

bool monsterBeaten(const BattleValues& battle);
bool heroBeaten(const BattleValues& battle);

}  // namespace grilou
