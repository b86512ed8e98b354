// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawings of the battle screen: the two life bars, the hero and the
// monster on row 4, the command box of rows 7 to 11, the potion and level
// lines, and the items and weapon menus written inside the box.

#include <cstdint>
#include <string>
#include <string_view>

namespace grilou {

class GameContext;
struct GameState;

// One of the three weapons of the weapon menu (slots 1 to 3).
struct Weapon {
    std::string GameState::*flag;
    std::uint8_t glyph;
    float color;
};
const Weapon& weaponInSlot(int slot);
// The weapon of the slot by name, as the weapon menu shows it (a slot whose
// weapon is not drawn there is "vide").
std::string spokenWeapon(const GameContext& game, int slot);

// The text count times, then a line end.
void printBar(GameContext& game, float count, std::string_view text);

// The colour is read through the reference at every drawing of the monster.
void drawOpening(GameContext& game, const float& monsterColor, const std::string& glyph);
void drawCommandBox(GameContext& game);
void drawCommandWords(GameContext& game);
void drawStatusLines(GameContext& game);
void drawItemsMenu(GameContext& game);
void drawWeaponMenu(GameContext& game);

// Speaks the life left to both, as the two bars show it.
void sayLifeValues(GameContext& game, float heroDamage, float monsterDamage);
// The same, then the potion and level lines of rows 19 and 20.
void sayRound(GameContext& game, float heroDamage, float monsterDamage);

}  // namespace grilou
