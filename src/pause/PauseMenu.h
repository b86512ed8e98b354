#pragma once
// The pause menu that Enter opens during play.

namespace grilou {

class Game;

void pauseMenu(Game& game);

}  // namespace grilou
