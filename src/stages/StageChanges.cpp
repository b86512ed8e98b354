#include "stages/StageChanges.h"

#include "console/Console.h"
#include "core/Game.h"
#include "music/MusicPlayer.h"
#include "stages/StageLoader.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {
constexpr std::uint8_t kHouseDoor = 248;

float upDoorStage(std::uint8_t door) {
    switch (door) {
    case 'q': return 400;
    case 'c': return 500;
    case 'u': return 300;
    case 'b': return 200;
    default: return 100;
    }
}
}  // namespace

void rightSideExit(Game& game) {
    GameState& state = game.state();
    state.heroCol = 3;
    state.stage = state.stage + 1;
    loadStage(game, state.stage);
    game.console().moveCursor(6, 23);
    game.continueAt(ContinuePoint::StartStage);
}

void leftSideExit(Game& game) {
    GameState& state = game.state();
    state.heroCol = 23;
    state.stage = state.stage - 1;
    loadStage(game, state.stage);
    game.console().moveCursor(6, 2);
    game.continueAt(ContinuePoint::StartStage);
}

void doorUp(Game& game, std::uint8_t door) {
    GameState& state = game.state();
    state.stage = upDoorStage(door);
    if (door == kHouseDoor) waitSeconds(game, 0.1f);
    loadStage(game, state.stage);
    state.heroRow = 8;
    state.heroCol = 14;
    game.continueAt(ContinuePoint::StartStage);
}

void doorDown(Game& game, std::uint8_t door) {
    GameState& state = game.state();
    if (door == kHouseDoor) {
        state.stage = 1;
        loadStage(game, 1);
        state.heroRow = 8;
        state.heroCol = 12;
        game.continueAt(ContinuePoint::StartStage);
    }
    const bool toEleven = door == 'q' || door == 'c';
    state.stage = toEleven ? 11 : 10;
    // "pokeash.mid" starts first; the stage re-entry then draws the stage a
    // second time and its stage start replaces that song by the village song.
    if (toEleven) game.music().playMidi(state.midiDir + "pokeash.mid");
    loadStage(game, state.stage);
    state.heroRow = 8;
    state.heroCol = (door == 'b' || door == 'q') ? 8 : 18;
    game.continueAt(ContinuePoint::ReenterStage);
}

}  // namespace grilou
