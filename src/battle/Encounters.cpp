// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/Encounters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/Battle.h"
#include "console/Console.h"
#include "console/Glyphs.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "music/MusicPlayer.h"
#include "music/SongTable.h"
#include "stages/StageLoader.h"

namespace grilou {

namespace {

// The village, its houses and shops, and the family's stage have no monsters.
constexpr std::array<float, 9> kEncounterFreeStages{1, 10, 11, 18, 100, 200, 300, 400, 500};

bool encounterFree(float stage) {
    return std::find(kEncounterFreeStages.begin(), kEncounterFreeStages.end(), stage) != kEncounterFreeStages.end();
}

// A few drawn characters are swapped for others; the hero's own face and the
// codes the console acts on stay as drawn.
float substituted(float glyph) {
    if (glyph == 63) glyph = 97;   // "?" becomes "a"
    if (glyph == 66) glyph = 200;  // "B" becomes ╚
    if (glyph == 9 || glyph == 10 || glyph == 12 || glyph == 13 || glyph == 26 || glyph == 155) glyph = 97;
    return glyph;
}

// Colour, character and shot of the next monster, on every firing.
void prepareMonster(GameContext& game) {
    GameState& state = game.state();
    state.monsterShot = "OOO";
    state.monsterColor = state.monsterColor + 1;
    state.monsterGlyph = substituted(std::floor(game.runtime().random().next() * 220.0f));
    if (state.monsterColor == 15) state.monsterColor = 1;
}

// The stage drawn again with the hero where he stood and the cursor on him,
// as the main loop expects.
void returnToStage(GameContext& game) {
    GameState& state = game.state();
    Console& console = game.console();
    console.clearScreen();
    loadStage(game, state.stage);
    console.moveCursor(state.heroRow, state.heroCol);
    console.printLine(glyph::text(glyph::kHero));
    console.moveCursor(state.heroRow, state.heroCol);
}

}  // namespace

void encounterTick(GameContext& game) {
    GameState& state = game.state();
    prepareMonster(game);
    if (encounterFree(state.stage)) return;
    game.console().clearScreen();
    // Off for the battle, and a won battle leaves it off: one battle per arming.
    game.runtime().event().switchOff();
    if (state.stage > 11) state.monsterStrength = 2;
    if (state.stage < 10) state.monsterStrength = 1;
    game.music().stopMidi();
    game.music().playMidi(state.battleSongPath);
    const std::string glyph(1, static_cast<char>(static_cast<int>(state.monsterGlyph)));
    runBattle(game, state.monsterColor, glyph, state.monsterShot, state.monsterStrength);
    // The forest song follows every random battle, whatever the stage's own.
    game.music().stopMidi();
    game.music().playMidi(state.midiDir + kSongForest);
    if (state.battleOutcome == 0) {
        state.stage = 1;
        game.continueAt(ContinuePoint::ReenterStage);
    }
    if (state.battleOutcome == 1) returnToStage(game);
}

void armEncounters(GameContext& game) {
    game.runtime().event().switchOn();
    game.runtime().event().arm(3, [&game] { encounterTick(game); });
}

}  // namespace grilou
