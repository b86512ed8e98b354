// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of a battle, as tables of cases.

#include <gtest/gtest.h>

#include "battle/BattleRules.h"

namespace grilou {
namespace {

// Checks the battle's arithmetic by calling the rules directly on plain values, with no screen,
// keys or clock. GameState carries what outlasts a fight, such as money, attack and level, while
// BattleValues carries the damage of the current one. The tables sit on both sides of each limit
// they test, so a comparison that is off by one shows up.
TEST(LevelForPower, HighestThresholdExceededSetsTheLevel) {
    struct Case {
        float power, held, expected;
    };
    // The limits are strict: 15 still gives level 1 and 16 gives level 2. The last case climbs
    // from 1 to 20 in one call, so levels are not gained one at a time.
    for (Case c : {Case{15, 1, 1},
                   {16, 1, 2},
                   {30, 2, 2},
                   {31, 2, 3},
                   {150, 6, 6},
                   {151, 6, 7},
                   {180, 7, 7},
                   {187, 7, 7},
                   {188, 7, 8},
                   {190, 8, 8},
                   {200, 8, 8},
                   {201, 8, 9},
                   {500, 19, 19},
                   {501, 19, 20},
                   {9000, 1, 20}})
        EXPECT_EQ(levelForPower(c.power, c.held), c.expected) << "power " << c.power;
}

TEST(LevelForPower, FollowsTheSumDownAndKeepsTheLevelBelowSixteen) {
    // A hero whose sum fell (exchanges begun with MAGIE and no ether) gets the
    // lower level at his next ATTAQUER; below the first threshold he keeps his.
    EXPECT_EQ(levelForPower(28, 3), 2);
    EXPECT_EQ(levelForPower(13, 2), 2);
    EXPECT_EQ(levelForPower(-40, 5), 5);
    // A fall can also cross several levels in one call, here from 12 to 5.
    EXPECT_EQ(levelForPower(100, 12), 5);
}

TEST(AttackCommand, PaysAndRaisesThenSetsTheLevel) {
    struct Case {
        float attack, defense, level;
        float attackAfter, defenseAfter, levelAfter;
    };
    // Attack gains 2 and defence 1 before the level is worked out: 7 and 8 sum to 15, but become 9
    // and 9, and 18 gives level 2. The last two cases end on 187 and 188, either side of the limit
    // for level 8.
    for (Case c : {Case{1, 5, 1, 3, 6, 1},
                   {7, 8, 1, 9, 9, 2},
                   {20, 4, 3, 22, 5, 2},
                   {90, 94, 7, 92, 95, 7},
                   {91, 94, 7, 93, 95, 8}}) {
        GameState state;
        state.money = 5;
        state.attack = c.attack;
        state.defense = c.defense;
        state.level = c.level;
        attackCommand(state);
        EXPECT_EQ(state.money, 15);
        EXPECT_EQ(state.attack, c.attackAfter);
        EXPECT_EQ(state.defense, c.defenseAfter);
        EXPECT_EQ(state.level, c.levelAfter) << "from attack " << c.attack << " defence " << c.defense;
    }
}

TEST(WeaponHit, DamageByStage) {
    struct Case {
        float stage, level, damage;
    };
    // Up to stage 10.5 the damage equals the level. At stage 11 level 3 does none, and from 11.5
    // on it is one less than the level.
    for (Case c :
         {Case{5, 1, 1}, {10, 3, 3}, {10.5f, 3, 3}, {11, 3, 0}, {11.5f, 3, 2}, {12, 1, 0}, {12, 3, 2}, {19, 20, 19}}) {
        GameState state;
        state.stage = c.stage;
        state.level = c.level;
        BattleValues battle;
        // Starting from 1 shows that a hit adds to the damage already done.
        battle.monsterDamage = 1;
        weaponHit(state, battle);
        EXPECT_EQ(battle.monsterDamage, 1 + c.damage) << "stage " << c.stage << " level " << c.level;
    }
}

TEST(MonsterTurn, TakesTheGrowthBackButNotTheLevel) {
    GameState state;
    state.money = 1;
    state.attack = 1;
    state.defense = 5;
    state.level = 1;
    attackCommand(state);
    monsterTurnStart(state);
    EXPECT_EQ(state.attack, 1);
    EXPECT_EQ(state.defense, 5);
    // The 10 coins gained by the attack are kept, unlike the growth.
    EXPECT_EQ(state.money, 11);

    // The turn takes 2 and 1 whether or not an attack came before it.
    state.attack = 14;
    state.defense = 1;
    state.level = 4;
    monsterTurnStart(state);
    EXPECT_EQ(state.attack, 12);
    EXPECT_EQ(state.defense, 0);
    EXPECT_EQ(state.level, 4);
}

TEST(LifeUnits, HeroFallsAtSixMonsterAtFour) {
    BattleValues battle;
    for (float strength : {1.0f, 2.0f, 3.0f}) {
        // The damage is cleared for each strength because all three share one BattleValues.
        battle.heroDamage = 0;
        int turns = 0;
        while (!heroBeaten(battle)) {
            monsterTurnEnd(battle, strength);
            ++turns;
        }
        EXPECT_EQ(turns, strength == 1 ? 6 : strength == 2 ? 3 : 2) << "strength " << strength;
    }
    // Five and three are the last values at which each side still stands.
    battle.heroDamage = 5;
    EXPECT_FALSE(heroBeaten(battle));
    battle.monsterDamage = 3;
    EXPECT_FALSE(monsterBeaten(battle));
    battle.monsterDamage = 4;
    EXPECT_TRUE(monsterBeaten(battle));
}

TEST(Items, PotionHealsEtherIsSpentSpellKeepsTheEther) {
    GameState state;
    state.potions = 2;
    state.ethers = 1;
    BattleValues battle;
    battle.heroDamage = 4;
    usePotion(state, battle);
    EXPECT_EQ(state.potions, 1);
    EXPECT_EQ(battle.heroDamage, 0);
    useEther(state);
    EXPECT_EQ(state.ethers, 0);
    EXPECT_EQ(battle.monsterDamage, 0);
    // The spell is given only the battle values, so it cannot spend an ether; its 6 is past the
    // monster's limit of 4.
    fireSpell(battle);
    EXPECT_EQ(battle.monsterDamage, 6);
    EXPECT_TRUE(monsterBeaten(battle));
}

}  // namespace
}  // namespace grilou
