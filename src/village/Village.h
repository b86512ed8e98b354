#pragma once
// The village services and talks met by walking up against their letter.
// Each ends with the turn-back: heroRow one greater than the hero's own row,
// colour 15 current and the cursor at (heroRow, heroCol).

namespace grilou {

class Game;

void inn(Game& game);                  // "T"
void weaponShop(Game& game);           // "R"
void goldenBow(Game& game);            // "B"
void bedroomVillagerTalk(Game& game);  // "P"
void villagerXTalk(Game& game);        // "X"
void villagerCTalk(Game& game);        // "C"

}  // namespace grilou
