// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/SpokenTexts.h"

#include <string_view>

#include "console/Cp437.h"
#include "console/Glyphs.h"
#include "console/NumberForm.h"

namespace grilou::spoken {

namespace {

struct StageName {
    int stage;
    std::string_view name;
};

constexpr StageName kStageNames[] = {
    {1, "la maison"},
    {100, "le grenier"},
    {2, "la forêt 1"},
    {3, "la forêt 2"},
    {4, "la forêt 3"},
    {5, "la forêt 4"},
    {6, "la forêt 5"},
    {7, "la forêt 6"},
    {8, "la forêt 7"},
    {9, "la forêt 8"},
    {10, "le village BANANA, ouest"},
    {11, "le village BANANA, est"},
    {200, "la boutique d'armes"},
    {300, "l'auberge"},
    {400, "la maison du villageois"},
    {500, "la boutique de l'arc doré"},
    {12, "la forêt sombre 1"},
    {13, "la forêt sombre 2"},
    {14, "la forêt sombre 3"},
    {15, "la forêt sombre 4"},
    {16, "la forêt sombre 5"},
    {17, "la forêt sombre 6"},
    {18, "les rochers du dragon"},
    {19, "la falaise"},
};

std::string text(std::string_view utf8) { return utf8ToCp437(utf8); }

}  // namespace

std::string stageName(float stage) {
    for (const StageName& entry : kStageNames)
        if (static_cast<float>(entry.stage) == stage) return text(entry.name);
    return text("étape") + numberText(stage);
}

std::string thingName(Thing thing) {
    switch (thing) {
    case Thing::Wall: return text("un mur");
    case Thing::Tree: return text("un arbre");
    case Thing::Door: return text("une porte");
    case Thing::Passage: return text("un passage");
    case Thing::Person: return text("quelqu'un");
    case Thing::Mother: return text("ta mère");
    case Thing::WeaponShop: return text("le marchand d'armes");
    case Thing::BowShop: return text("le marchand de l'arc doré");
    case Thing::Inn: return text("l'aubergiste");
    case Thing::Dragon: return text("le dragon");
    case Thing::Edge: return text("le bord");
    }
    return {};
}

bool isTree(std::uint8_t code) { return code == glyph::kClub || code == glyph::kSpade; }

std::string refusedWord(std::uint8_t solidGlyph) { return text(isTree(solidGlyph) ? "arbre" : "mur"); }

std::string directionName(Direction direction) {
    switch (direction) {
    case Direction::Right: return text("à droite");
    case Direction::Left: return text("à gauche");
    case Direction::Up: return text("en haut");
    case Direction::Down: return text("en bas");
    }
    return {};
}

std::string direction(Direction direction, int freeSteps, Thing thing) {
    std::string said = directionName(direction) + ", ";
    if (freeSteps > 0) said += std::to_string(freeSteps) + " pas puis ";
    return said + thingName(thing);
}

std::string weaponName(int slot, bool owned) {
    if (!owned) return text("vide");
    if (slot == 1) return text("étoile");
    if (slot == 2) return text("arc doré");
    return text("épée");
}

std::string lifeValues(int heroLife, int monsterLife) {
    return "GRILOU " + std::to_string(heroLife) + ", monstre " + std::to_string(monsterLife);
}

}  // namespace grilou::spoken
