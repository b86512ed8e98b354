// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's full screen: the desktop's own where a window manager gives
// it, and otherwise (a bare X server, whose windows nobody resizes) the
// window itself made borderless and as large as its display, then put back
// where it was and at its size.

struct SDL_Window;

namespace grilou::window {

class FullScreen {
public:
    explicit FullScreen(SDL_Window* window);

    void toggle() { set(!on()); }
    void set(bool full);
    bool on() const;

private:
    SDL_Window* window_;
    bool byHand_;  // no window manager: the window is placed by the game
    bool onByHand_ = false;
    int windowedX_ = 0;  // where the window was, and its size, before
    int windowedY_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

// Whether a window manager looks after the window's size and place. Only a
// bare X server (no manager has announced itself on its root window) has
// none; any other system is taken to have one.
bool hasWindowManager(SDL_Window* window);

}  // namespace grilou::window
