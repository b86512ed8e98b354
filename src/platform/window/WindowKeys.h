// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's keyboard events as the game's key codes, the same the
// terminal gives: Enter "\r" (the keypad's too), Esc "\x1b", Backspace "\x08",
// Tab "\t", the arrows byte 0 then the scan code ("\0H" up, "\0P" down,
// "\0K" left, "\0M" right), F1 "\0;" and F2 "\0<" (kept by the window for
// speech). Printable characters come from text input, so
// that they follow the keyboard layout; as in the terminal, characters
// outside ASCII are dropped, since no game key uses them.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grilou::window {

// The key code of a key pressed, or nothing for the keys that arrive as text
// or that the game does not use.
std::optional<std::string> keyOfKeyDown(SDL_Keycode key, std::uint16_t modifiers);

// Alt+Enter and F11 switch between the window and full screen.
bool isFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers);

// F12 takes a screenshot.
bool isScreenshotKey(SDL_Keycode key);

// The key codes of text typed (UTF-8): one for each printable ASCII character.
std::vector<std::string> keysOfText(std::string_view utf8);

}  // namespace grilou::window
