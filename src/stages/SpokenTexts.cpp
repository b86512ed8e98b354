// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/SpokenTexts.h"

#include <initializer_list>
#include <string_view>

#include "console/Cp437.h"
#include "console/Glyphs.h"
#include "console/NumberForm.h"
#include "game/GameContext.h"

namespace grilou::spoken {

namespace {

// Builds the sentences meant for the ears. Each starts as a French UTF-8 literal that the local
// helper spoken() turns into code page 437, looks up in the player's language and fills with
// values. Longer sentences are put together from parts already translated: direction() and
// wayOut() take theirs from directionName() and thingName(), and waysOut() joins finished wayOut()
// texts. Nothing is kept between calls.
struct StageName {
    int stage;
    std::string_view name;
};

// Searched by number, so the order of the entries does not matter. Each stage that stageFileName()
// gives a file has its entry here; one added there without a name would be spoken as "étape" and
// its number.
constexpr StageName kStageNames[] = {
    {1, spokenText("la maison")},
    {100, spokenText("le grenier")},
    {2, spokenText("la forêt 1")},
    {3, spokenText("la forêt 2")},
    {4, spokenText("la forêt 3")},
    {5, spokenText("la forêt 4")},
    {6, spokenText("la forêt 5")},
    {7, spokenText("la forêt 6")},
    {8, spokenText("la forêt 7")},
    {9, spokenText("la forêt 8")},
    {10, spokenText("le village BANANA, ouest")},
    {11, spokenText("le village BANANA, est")},
    {200, spokenText("la boutique d'armes")},
    {300, spokenText("l'auberge")},
    {400, spokenText("la maison du villageois")},
    {500, spokenText("la boutique de l'arc doré")},
    {12, spokenText("la forêt sombre 1")},
    {13, spokenText("la forêt sombre 2")},
    {14, spokenText("la forêt sombre 3")},
    {15, spokenText("la forêt sombre 4")},
    {16, spokenText("la forêt sombre 5")},
    {17, spokenText("la forêt sombre 6")},
    {18, spokenText("les rochers du dragon")},
    {19, spokenText("la falaise")},
};

// The spoken text in the player's language, each "{}" taking the next value.
std::string spoken(const GameContext& game, std::string_view utf8,
                   std::initializer_list<std::string_view> values = {}) {
    // The whole French template is the lookup key, with its "{}" still unfilled; the values go in
    // afterwards, so they must already be in the player's language.
    return fillValues(game.translated(utf8ToCp437(utf8)), values);
}

}  // namespace

// The match is exact: 10 finds the village, while 10.5 finds no entry and takes the numbered form.
std::string stageName(const GameContext& game, float stage) {
    for (const StageName& entry : kStageNames)
        if (static_cast<float>(entry.stage) == stage) return spoken(game, entry.name);
    return spoken(game, "étape{}", {numberText(stage)});
}

std::string thingName(const GameContext& game, Thing thing) {
    switch (thing) {
    case Thing::Wall: return spoken(game, "un mur");
    case Thing::Tree: return spoken(game, "un arbre");
    case Thing::Door: return spoken(game, "une porte");
    case Thing::StageExit: return spoken(game, "une sortie");
    case Thing::Passage: return spoken(game, "un passage");
    case Thing::Person: return spoken(game, "quelqu'un");
    case Thing::Mother: return spoken(game, "ta mère");
    case Thing::WeaponShop: return spoken(game, "le marchand d'armes");
    case Thing::BowShop: return spoken(game, "le marchand de l'arc doré");
    case Thing::Inn: return spoken(game, "l'aubergiste");
    case Thing::Dragon: return spoken(game, "le dragon");
    case Thing::Edge: return spoken(game, "le bord");
    }
    // Reached only by a value outside the enum, since each Thing returns above; a new one needs
    // its own case or it is spoken as nothing.
    return {};
}

bool isTree(std::uint8_t code) { return code == glyph::kClub || code == glyph::kSpade; }

// These words have no article and are keys apart from those of thingName(): "arbre" here, "un
// arbre" there.
std::string refusedWord(const GameContext& game, std::uint8_t solidGlyph) {
    return isTree(solidGlyph) ? spoken(game, "arbre") : spoken(game, "mur");
}

std::string directionName(const GameContext& game, Direction direction) {
    switch (direction) {
    case Direction::Right: return spoken(game, "à droite");
    case Direction::Left: return spoken(game, "à gauche");
    case Direction::Up: return spoken(game, "en haut");
    case Direction::Down: return spoken(game, "en bas");
    }
    return {};
}

// freeSteps counts the cells before the thing, so 0 means it is adjacent and 3 gives "à droite, 3
// pas puis un arbre". One step has its own template, which lets a translation use a singular.
std::string direction(const GameContext& game, Direction direction, int freeSteps, Thing thing) {
    const std::string where = directionName(game, direction);
    const std::string what = thingName(game, thing);
    if (freeSteps == 0) return spoken(game, "{}, {}", {where, what});
    if (freeSteps == 1) return spoken(game, "{}, 1 pas puis {}", {where, what});
    return spoken(game, "{}, {} pas puis {}", {where, std::to_string(freeSteps), what});
}

// Here the count comes last, after the thing, so the order of the values differs from direction().
// There is no form for 0, which would read "à 0 pas".
std::string wayOut(const GameContext& game, Direction direction, Thing thing, int steps) {
    const std::string where = directionName(game, direction);
    const std::string what = thingName(game, thing);
    if (steps == 1) return spoken(game, "{}, {} à 1 pas", {where, what});
    return spoken(game, "{}, {} à {} pas", {where, what, std::to_string(steps)});
}

std::string waysOut(const GameContext& game, const std::vector<std::string>& each) {
    std::string list;
    // The list grows by wrapping itself: a, then "a ; b", then "a ; b ; c". The separator is
    // itself a template, so a translation can change it.
    for (const std::string& one : each) list = list.empty() ? one : spoken(game, "{} ; {}", {list, one});
    return spoken(game, "sorties : {}", {list});
}

// Ownership is tested first, so an empty slot is "vide" whatever its number. An owned slot other
// than 1 or 2 is the sword.
std::string weaponName(const GameContext& game, int slot, bool owned) {
    if (!owned) return spoken(game, "vide");
    if (slot == 1) return spoken(game, "étoile");
    if (slot == 2) return spoken(game, "arc doré");
    return spoken(game, "épée");
}

std::string lifeValues(const GameContext& game, int heroLife, int monsterLife) {
    return spoken(game, "GRILOU {}, monstre {}", {std::to_string(heroLife), std::to_string(monsterLife)});
}

}  // namespace grilou::spoken
