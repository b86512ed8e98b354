#include "core/Game.h"
#include "village/Village.h"

namespace grilou {

void inn(Game& game) { game.state().heroRow = game.state().heroRow + 1; }

}  // namespace grilou
