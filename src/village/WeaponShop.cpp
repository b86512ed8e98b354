#include "core/Game.h"
#include "village/Village.h"

namespace grilou {

void weaponShop(Game& game) { game.state().heroRow = game.state().heroRow + 1; }

}  // namespace grilou
