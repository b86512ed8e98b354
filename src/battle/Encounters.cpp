#include "battle/Encounters.h"

#include "core/Game.h"

namespace grilou {

void encounterTick(Game& /*game*/) {}

}  // namespace grilou
