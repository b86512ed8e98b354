// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/WindowIdentity.h"

#include <SDL.h>

#include <cstdlib>

namespace grilou::window {

void nameTheApplication() {
    // SDL 2.26 reads the window's class from these variables only.
    ::setenv("SDL_VIDEO_X11_WMCLASS", kApplicationId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kApplicationId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Grilou");
}

void setGameIcon(SDL_Window* window, const std::string& dataDir) {
    SDL_Surface* icon = SDL_LoadBMP((dataDir + "/" + kIconFile).c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace grilou::window
