#include "core/Game.h"
#include "village/Village.h"

namespace grilou {

void goldenBow(Game& game) { game.state().heroRow = game.state().heroRow + 1; }

}  // namespace grilou
