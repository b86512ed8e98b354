#include "core/Game.h"
#include "village/Village.h"

namespace grilou {

void bedroomVillagerTalk(Game& game) { game.state().heroRow = game.state().heroRow + 1; }
void villagerXTalk(Game& game) { game.state().heroRow = game.state().heroRow + 1; }
void villagerCTalk(Game& game) { game.state().heroRow = game.state().heroRow + 1; }

}  // namespace grilou
