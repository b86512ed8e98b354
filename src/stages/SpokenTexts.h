// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts that are only ever spoken, never shown: the stages' short names,
// what the hero meets around him, the weapons that the screen shows as
// glyphs, and the life values that it shows as bars. All of them are here,
// in one place, as texts in code page 437 like the game's others, in the
// player's language.

#include <cstdint>
#include <string>
#include <vector>

#include "stages/StepRules.h"

namespace grilou {
class GameContext;
}

namespace grilou::spoken {

// The stage's short name ("la maison", "le village BANANA, ouest"), or
// "étape N" for a number that names no stage of the world.
std::string stageName(const GameContext& game, float stage);

// What a step can meet, as where-am-I names it. A stage exit is a side exit
// to the next or previous stage; a passage is an opening in a wall.
enum class Thing { Wall, Tree, Door, StageExit, Passage, Person, Mother, WeaponShop, BowShop, Inn, Dragon, Edge };

// "un mur", "une porte", "l'aubergiste"...
std::string thingName(const GameContext& game, Thing thing);
// The one short word for a step refused by that solid glyph: "mur", "arbre".
std::string refusedWord(const GameContext& game, std::uint8_t solidGlyph);
// Whether the glyph is a tree (else a solid glyph is a wall).
bool isTree(std::uint8_t code);
// "à droite", "à gauche", "en haut", "en bas".
std::string directionName(const GameContext& game, Direction direction);
// One direction of where-am-I: "à droite, 3 pas puis un arbre", or "à
// droite, un arbre" when the thing stands next to the hero.
std::string direction(const GameContext& game, Direction direction, int freeSteps, Thing thing);
// One way out of where-am-I: "à droite, une porte à 9 pas".
std::string wayOut(const GameContext& game, Direction direction, Thing thing, int steps);
// The ways out, each from wayOut: "sorties : à droite, une porte à 9 pas ;
// en bas, un passage à 2 pas".
std::string waysOut(const GameContext& game, const std::vector<std::string>& each);

// The weapon of a battle slot (1 to 3) for the ears: "étoile", "arc doré",
// "épée"; a slot without its weapon is "vide".
std::string weaponName(const GameContext& game, int slot, bool owned);
// The life left to the hero and to the monster: "GRILOU 6, monstre 4".
std::string lifeValues(const GameContext& game, int heroLife, int monsterLife);

}  // namespace grilou::spoken
