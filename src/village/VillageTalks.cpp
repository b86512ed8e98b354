// SPDX-License-Identifier: GPL-3.0-or-later
// The villagers who only talk: "P" in the bedroom, "X" and "C" in the village.

#include "console/Console.h"
#include "game/GameContext.h"
#include "village/Village.h"
#include "widgets/Dialogue.h"

namespace grilou {

namespace {

// The talk leaves colour 15; the hero stays in his cell.
void turnBack(GameContext& game) {
    GameState& state = game.state();
    state.heroRow = state.heroRow + 1;
    game.console().moveCursor(state.heroRow, state.heroCol);
}

}  // namespace

void bedroomVillagerTalk(GameContext& game) {
    showDialogue(game, "VILLAGEOIS", "QUE FAIS TU DANS", "MA CHAMBRE", "P'TIT!");
    turnBack(game);
}

void villagerXTalk(GameContext& game) {
    showDialogue(game, "VILLAGEOIS", "BONJOUR!", "CA", "VA?");
    showDialogue(game, "GRILOU", "OUI", "CA VA", "TRES BIEN!");
    turnBack(game);
}

void villagerCTalk(GameContext& game) {
    showDialogue(game, "VILLAGEOIS", "BONJOUR!", "J'ESPERE QUE LE VILLAGE BANANA", "TE PLAIT!");
    turnBack(game);
}

}  // namespace grilou
