// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What desktops know the game's window by: its application id, which is the
// name of the desktop entry that starts the game in a window (X11's
// WM_CLASS, Wayland's app id), and its icon.

#include <string>

struct SDL_Window;

namespace grilou::window {

inline constexpr const char* kApplicationId = "grilou-window";
// In the data folder: the desktop icon as a 32-bit BMP, which SDL reads
// without an image library.
inline constexpr const char* kIconFile = "icon/grilou.bmp";

// Before SDL_Init: the application's id and name. An id the player set in
// SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS is kept.
void nameTheApplication();

// The game's icon on the window; without the icon file the window has none.
void setGameIcon(SDL_Window* window, const std::string& dataDir);

}  // namespace grilou::window
