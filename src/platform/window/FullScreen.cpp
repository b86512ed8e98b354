// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/FullScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if GRILOU_WITH_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace grilou::window {

FullScreen::FullScreen(SDL_Window* window) : window_(window), byHand_(!hasWindowManager(window)) {}

bool FullScreen::on() const {
    if (byHand_) return onByHand_;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void FullScreen::set(bool full) {
    if (full == on()) return;
    if (!byHand_) {
        SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // With nobody to honour a full-screen request, the window's own size and
    // place are what the screen shows; the X server applies them at once.
    if (full) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    onByHand_ = full;
}

bool hasWindowManager(SDL_Window* window) {
#if GRILOU_WITH_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    // A manager that follows the desktop's conventions names its own window
    // on the root window; one that does not would not honour the desktop's
    // full-screen request either.
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &value);
    const bool announced = read == Success && type == XA_WINDOW && count == 1;
    if (value) XFree(value);
    return announced;
#else
    (void)window;
    return true;
#endif
}

}  // namespace grilou::window
