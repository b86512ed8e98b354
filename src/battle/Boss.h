#pragma once
// The dragon DIVODIRO: its talk, its battle, the victory and the credits.

namespace grilou {

class Game;

[[noreturn]] void bossBattle(Game& game);
[[noreturn]] void showCredits(Game& game);

}  // namespace grilou
