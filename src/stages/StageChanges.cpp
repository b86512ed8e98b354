// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/StageChanges.h"

#include "console/Console.h"
#include "console/Glyphs.h"
#include "game/GameContext.h"
#include "music/MusicPlayer.h"
#include "stages/StageLoader.h"
#include "stages/StepRules.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

using glyph::kHouseDoor;

// The side exit of that side: the stage it leads to is loaded, the hero
// arrives on its far side and the cursor stands where the exit was taken.
[[noreturn]] void sideExit(GameContext& game, Direction side) {
    const SideExitRule& exit = sideExitRule(side);
    GameState& state = game.state();
    state.heroCol = static_cast<float>(exit.arrival.col);
    state.stage = state.stage + static_cast<float>(exit.stageDelta);
    loadStage(game, state.stage);
    game.console().moveCursor(static_cast<float>(exit.from.row), static_cast<float>(exit.from.col));
    game.continueAt(ContinuePoint::StartStage);
}

void arriveAt(GameState& state, MapCell arrival) {
    state.heroRow = static_cast<float>(arrival.row);
    state.heroCol = static_cast<float>(arrival.col);
}

}  // namespace

void rightSideExit(GameContext& game) { sideExit(game, Direction::Right); }

void leftSideExit(GameContext& game) { sideExit(game, Direction::Left); }

void doorUp(GameContext& game, std::uint8_t door) {
    const DoorRule rule = *doorRule(door, Direction::Up);
    GameState& state = game.state();
    state.stage = static_cast<float>(rule.stage);
    if (door == kHouseDoor) waitSeconds(game, 0.1f);
    loadStage(game, state.stage);
    arriveAt(state, rule.arrival);
    game.continueAt(ContinuePoint::StartStage);
}

void doorDown(GameContext& game, std::uint8_t door) {
    const DoorRule rule = *doorRule(door, Direction::Down);
    GameState& state = game.state();
    state.stage = static_cast<float>(rule.stage);
    if (door == kHouseDoor) {
        loadStage(game, state.stage);
        arriveAt(state, rule.arrival);
        game.continueAt(ContinuePoint::StartStage);
    }
    // On the way to stage 11 "pokeash.mid" starts first; the stage re-entry
    // then draws the stage a second time and its stage start replaces that
    // song by the village song.
    if (rule.stage == 11) game.music().playMidi(state.midiDir + "pokeash.mid");
    loadStage(game, state.stage);
    arriveAt(state, rule.arrival);
    game.continueAt(ContinuePoint::ReenterStage);
}

}  // namespace grilou
