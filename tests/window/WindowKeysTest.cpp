// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/window/WindowKeys.h"

namespace grilou::window {
namespace {

// Pins down how window input becomes the key strings the game reads. A table runs key-down events
// through keyOfKeyDown and expects an exact string or nothing; the predicates for the keys the
// window keeps to itself are checked after it. The second test covers the other path, where typed
// text is split into one string per character. The paths complement each other: SDLK_m gives
// nothing as a key press, while the text "m" gives "m".
TEST(WindowKeys, KeysGiveTheTerminalsKeyCodes) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t modifiers;
        std::optional<std::string> code;
    };
    using namespace std::string_literals;
    // The s suffix matters: a plain "\0H" converted to std::string would stop at the zero byte and
    // be empty, so the two-byte codes need it.
    const Case cases[] = {
        {SDLK_UP, KMOD_NONE, "\0H"s},
        {SDLK_DOWN, KMOD_NONE, "\0P"s},
        {SDLK_LEFT, KMOD_NONE, "\0K"s},
        {SDLK_RIGHT, KMOD_SHIFT, "\0M"s},
        {SDLK_RETURN, KMOD_NONE, "\r"},
        {SDLK_KP_ENTER, KMOD_NUM, "\r"},
        {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {SDLK_BACKSPACE, KMOD_NONE, "\x08"},
        {SDLK_TAB, KMOD_NONE, "\t"},
        // Printable keys come as text input, Alt+Enter switches the screen.
        {SDLK_m, KMOD_NONE, std::nullopt},
        {SDLK_SPACE, KMOD_NONE, std::nullopt},
        {SDLK_F1, KMOD_NONE, "\0;"s},
        {SDLK_F2, KMOD_NONE, "\0<"s},
        {SDLK_F3, KMOD_NONE, std::nullopt},
        {SDLK_RETURN, KMOD_LALT, std::nullopt},
        {SDLK_KP_ENTER, KMOD_RALT, std::nullopt},
        // F11 switches the screen too and F12 takes a screenshot: neither reaches the game.
        {SDLK_F11, KMOD_NONE, std::nullopt},
        {SDLK_F12, KMOD_NONE, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyOfKeyDown(c.key, c.modifiers), c.code) << SDL_GetKeyName(c.key);
    EXPECT_TRUE(isFullScreenToggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(isFullScreenToggle(SDLK_RETURN, KMOD_LCTRL));
    EXPECT_TRUE(isFullScreenToggle(SDLK_F11, KMOD_NONE));
    EXPECT_TRUE(isScreenshotKey(SDLK_F12));
    EXPECT_FALSE(isScreenshotKey(SDLK_F11));
}

TEST(WindowKeys, TextGivesItsPrintableAsciiCharacters) {
    EXPECT_EQ(keysOfText("m"), (std::vector<std::string>{"m"}));
    // The é is two UTF-8 bytes, both above 127, and adds no entry.
    EXPECT_EQ(keysOfText("Aé 1~"), (std::vector<std::string>{"A", " ", "1", "~"}));
    EXPECT_TRUE(keysOfText("€").empty());
}

}  // namespace
}  // namespace grilou::window
