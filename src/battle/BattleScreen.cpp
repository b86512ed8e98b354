// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/BattleScreen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/Glyphs.h"
#include "console/NumberForm.h"
#include "game/GameContext.h"
#include "host/Speech.h"
#include "stages/SpokenTexts.h"
#include "widgets/ShownText.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

const std::string kBlock = glyph::text(glyph::kBlock);
const std::string kHero = glyph::text(glyph::kHero);
const std::string kBoxEdge = glyph::text(glyph::kBlock, 13);
// The life units each side starts a battle with: the bars' lengths.
constexpr float kHeroLife = 6;
constexpr float kMonsterLife = 4;

const std::array<Weapon, 3> kWeapons{{
    {&GameState::firstWeaponOwned, 15, 2},  // ☼ in green
    {&GameState::bowOwned, '}', 14},        // the golden bow, yellow
    {&GameState::swordOwned, 179, 9},       // │ the sword, light blue
}};

}  // namespace

const Weapon& weaponInSlot(int slot) { return kWeapons.at(static_cast<std::size_t>(slot - 1)); }

std::string spokenWeapon(const GameContext& game, int slot) {
    return spoken::weaponName(game, slot, owned(game.state().*weaponInSlot(slot).flag));
}

namespace {

// Units of life left out of `units`, as the bar shows them (none below 0).
int lifeLeft(float units, float damage) { return damage >= units ? 0 : static_cast<int>(units - damage); }

std::string lifeText(const GameContext& game, float heroDamage, float monsterDamage) {
    return spoken::lifeValues(game, lifeLeft(kHeroLife, heroDamage), lifeLeft(kMonsterLife, monsterDamage));
}

}  // namespace

void sayLifeValues(GameContext& game, float heroDamage, float monsterDamage) {
    game.speech().say(lifeText(game, heroDamage, monsterDamage));
}

void sayRound(GameContext& game, float heroDamage, float monsterDamage) {
    game.speech().say(lifeText(game, heroDamage, monsterDamage) + ", " + shownRows(game.console(), 19, 20, 1, 40));
}

void printBar(GameContext& game, float count, std::string_view text) {
    printRepeated(game, count, text);
    game.console().printLine("");
}

void drawOpening(GameContext& game, const float& monsterColor, const std::string& glyph) {
    Console& console = game.console();
    GameState& state = game.state();
    // The potion count written here is covered by the level line at once;
    // only digits beyond its length stay visible.
    console.clearScreen();
    console.moveCursor(20, 1);
    // fit: 6
    console.printText(game.sameWidth("POTION"));
    console.printNumber(state.potions, true);
    game.poll();
    console.setColor(15);
    printLineAt(game, kHero + '>' + glyph::text(glyph::kBlock, 6), 1, 1);
    game.poll();
    console.moveCursor(1, 11);
    console.setColor(monsterColor);
    console.printText(glyph);
    console.setColor(15);
    console.printLine(std::string(">").append(glyph::text(glyph::kBlock, 4)));
    game.poll();
    console.setColor(15);
    printLineAt(game, kHero, 4, 2);
    console.setColor(monsterColor);
    printLineAt(game, glyph, 4, 12);
    game.poll();
    console.setColor(15);
    printLineAt(game, kBoxEdge, 7, 2);
}

// Each word in the nine cells from column 5, then the box's right side.
void drawCommandWord(GameContext& game, std::string_view french, float row) {
    std::string word(game.translated(french));
    word.resize(9, ' ');
    game.console().moveCursor(row, 5);
    game.console().printLine(word + kBlock);
}

void drawCommandWords(GameContext& game) {
    // fit: 8
    drawCommandWord(game, gameText("ATTAQUER"), 8);
    // fit: 8
    drawCommandWord(game, gameText("MAGIE"), 9);
    // fit: 8
    drawCommandWord(game, gameText("OBJETS"), 10);
}

void drawCommandBox(GameContext& game) {
    game.console().setColor(15);
    drawCommandWords(game);
    for (float row : {8.0f, 9.0f, 10.0f}) printLineAt(game, kBlock, row, 2);
    printLineAt(game, kBoxEdge, 11, 2);
}

void drawStatusLines(GameContext& game) {
    Console& console = game.console();
    GameState& state = game.state();
    console.moveCursor(19, 1);
    console.setColor(15);
    // fit: 6
    console.printText(game.sameWidth("POTION"));
    console.setColor(2);
    console.printNumber(state.potions, true);
    console.moveCursor(20, 1);
    console.setColor(15);
    // fit: 6
    console.printText(game.sameWidth("NIVEAU"));
    console.setColor(2);
    console.printNumber(state.level, true);
}

void drawItemsMenu(GameContext& game) {
    GameState& state = game.state();
    // fit: 6
    printPaddedAt(game, "POTION", 7, 15, 8, 5);
    printAt(game, numberText(state.potions), 2, 8, 12);
    // fit: 6
    printPaddedAt(game, "ETHER", 6, 15, 9, 5);
    printAt(game, numberText(state.ethers), 2, 9, 12);
    // fit: 8
    printAt(game, "RETOUR", 15, 10, 5);
}

void drawWeaponMenu(GameContext& game) {
    // Ten blanks take away the ► and the words and leave the box's right side.
    game.console().setColor(2);
    for (float row : {8.0f, 9.0f, 10.0f}) blankAt(game, row, 4, 10);
    for (int slot = 1; slot <= 3; ++slot) {
        const Weapon& weapon = weaponInSlot(slot);
        if (game.state().*weapon.flag != "true") continue;
        game.console().setColor(weapon.color);
        const std::string entry = std::string(" ").append(glyph::text(weapon.glyph)).append(7, ' ');
        printLineAt(game, entry, static_cast<float>(7 + slot), 5);
    }
}

}  // namespace grilou
