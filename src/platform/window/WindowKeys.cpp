// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/WindowKeys.h"

namespace grilou::window {
namespace {

// Translates SDL key presses and typed text into the strings the game compares its keys with.
// keyOfKeyDown() answers for keys that produce no printable text, while keysOfText() gives the
// printable characters. The two-character list here is deliberate: a literal such as "\0H" would
// end at its byte 0 and give an empty string.
std::string extended(char scanCode) { return std::string{'\0', scanCode}; }

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2; }

}  // namespace

bool isFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers) {
    return key == SDLK_F11 || (isEnter(key) && (modifiers & KMOD_ALT) != 0);
}

bool isScreenshotKey(SDL_Keycode key) { return key == SDLK_F12; }

std::optional<std::string> keyOfKeyDown(SDL_Keycode key, std::uint16_t modifiers) {
    // Tested before Enter: Alt+Enter would otherwise reach the game as "\r" as well as switching
    // the screen.
    if (isFullScreenToggle(key, modifiers)) return std::nullopt;
    if (isEnter(key)) return "\r";
    switch (key) {
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_BACKSPACE: return "\x08";
    case SDLK_TAB: return "\t";
    case SDLK_UP: return extended(72);
    case SDLK_DOWN: return extended(80);
    case SDLK_LEFT: return extended(75);
    case SDLK_RIGHT: return extended(77);
    case SDLK_F1: return extended(59);
    case SDLK_F2: return extended(60);
    default: return std::nullopt;
    }
}

std::vector<std::string> keysOfText(std::string_view utf8) {
    std::vector<std::string> keys;
    for (char c : utf8) {
        // Bytes of multi-byte characters all have the high bit set.
        if (c >= ' ' && c <= '~') keys.emplace_back(1, c);
    }
    return keys;
}

}  // namespace grilou::window
