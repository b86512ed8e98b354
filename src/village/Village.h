// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The village services and talks met by walking up against their letter.
// Each ends with the turn-back: heroRow one greater than the hero's own row,
// colour 15 current and the cursor at (heroRow, heroCol).

namespace grilou {

class GameContext;

void inn(GameContext& game);                  // "T"
void weaponShop(GameContext& game);           // "R"
void goldenBow(GameContext& game);            // "B"
void bedroomVillagerTalk(GameContext& game);  // "P"
void villagerXTalk(GameContext& game);        // "X"
void villagerCTalk(GameContext& game);        // "C"

}  // namespace grilou
