#include "battle/Boss.h"

#include "core/Game.h"

namespace grilou {

void bossBattle(Game& game) { showCredits(game); }
void showCredits(Game& game) { game.endProgram(EndReason::Credits); }

}  // namespace grilou
