#include "pause/PauseMenu.h"

#include "core/Game.h"

namespace grilou {

void pauseMenu(Game& /*game*/) {}

}  // namespace grilou
