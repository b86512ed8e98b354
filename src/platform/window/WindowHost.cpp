// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>

#include "platform/LocalTime.h"
#include "platform/window/WindowKeys.h"

namespace grilou::window {
namespace {

// The longest single sleep: a far deadline is slept towards in steps this
// long, so that no wait is ever converted from an unbounded number.
constexpr double kLongestSleepSeconds = 3600;

// The first window: the largest whole multiple of the text screen that fits
// on the desktop, leaving room for the window's title bar.
Size firstWindowSize() {
    const Size text = screenSize(DisplayMode::Text);
    SDL_Rect usable{};
    int scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = fitScale(text, {usable.w, usable.h - 64});
    return {text.width * scale, text.height * scale};
}

// SDL_WaitEventTimeout's milliseconds for a wait in seconds, rounded up so
// that the wait ends at the deadline or just after it, never before.
int waitMilliseconds(double seconds) {
    const double bounded = std::clamp(seconds, 0.0, kLongestSleepSeconds);
    return static_cast<int>(std::ceil(bounded * 1000));
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::open(const std::string& dataDir, std::string& error) {
    const auto font = loadCp437Font(dataDir + "/" + kFontFile, error);
    if (!font) return nullptr;
    // The game's own signal handling stays in force, and a player who leaves
    // the game waiting may let the screen saver come.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open the window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // With no display SDL falls back on drawing off screen, where the
    // player would see nothing; only a player who asks for it gets that.
    const char* driverName = SDL_GetCurrentVideoDriver();
    const std::string_view driver = driverName ? driverName : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        error = "no display to open the window on (none through DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    // On X11 the window's pixels go straight to the server (shared memory
    // where it can): cheaper, for a frame that changes by a cell or two, than
    // the OpenGL texture SDL would otherwise pick, which without a graphics
    // card runs in software on every core. Other drivers (Wayland) have only
    // the texture.
    if (driver == "x11") SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const Size size = firstWindowSize();
    SDL_Window* window = SDL_CreateWindow("Grilou", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = std::string("cannot open the window (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    const Size text = screenSize(DisplayMode::Text);
    SDL_SetWindowMinimumSize(window, text.width, text.height);
    // Only the keyboard and the window's own events wake the game.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP,
                        SDL_TEXTEDITING, SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION})
        SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
    return std::unique_ptr<WindowHost>(new WindowHost(window, *font));
}

WindowHost::WindowHost(SDL_Window* window, const TextFont& font)
    : window_(window), font_(font), start_(std::chrono::steady_clock::now()), startTimeOfDay_(localTimeOfDay()) {}

WindowHost::~WindowHost() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

double WindowHost::elapsedSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double WindowHost::startTimeOfDay() { return startTimeOfDay_; }

void WindowHost::bell() {}

void WindowHost::attachScreen(const ScreenModel& screen) {
    screen_ = &screen;
    redrawAll_ = true;
}

std::optional<std::string> WindowHost::takeKey() {
    readEvents();
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void WindowHost::readEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void WindowHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: hangUp();
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        if (isFullScreenToggle(key.sym, key.mod)) {
            if (!event.key.repeat) toggleFullScreen();
        } else if (auto code = keyOfKeyDown(key.sym, key.mod)) {
            if (!speechKeys_.take(*code)) keys_.push_back(std::move(*code));
        }
        break;
    }
    case SDL_TEXTINPUT:
        for (std::string& code : keysOfText(event.text.text)) keys_.push_back(std::move(code));
        break;
    case SDL_WINDOWEVENT:
        // A new size needs a new frame; an uncovered window only needs
        // the frame it had.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redrawAll_ = true;
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window_);
        break;
    default: break;
    }
}

void WindowHost::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redrawAll_ = true;
}

// Closing the window ends the game as a hang-up of its terminal would: at
// once, saving nothing.
void WindowHost::hangUp() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    std::signal(SIGHUP, SIG_DFL);
    std::raise(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

void WindowHost::present() {
    if (!screen_) return;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const Placement placement = placeScreen(screen_->mode, {target->w, target->h});
    const bool cursorOn = cursorShown(elapsedSeconds());
    if (redrawAll_ || !shown_ || shown_->mode != screen_->mode || placement.scale != placement_.scale ||
        placement.x != placement_.x || placement.y != placement_.y) {
        presentAll(target, placement, cursorOn);
    } else if (screen_->mode == DisplayMode::Picture) {
        if (*shown_ == *screen_) return;
        presentAll(target, placement, cursorOn);
    } else {
        presentChangedCells(target, cursorOn);
    }
    if (!shown_) shown_ = std::make_unique<ScreenModel>();
    *shown_ = *screen_;
    shownCursor_ = cursorOn;
}

void WindowHost::presentAll(SDL_Surface* target, Placement placement, bool cursorOn) {
    redrawAll_ = false;
    placement_ = placement;
    drawScreen(*screen_, font_, cursorOn, placement.scale, image_);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    showImageRect(target, 0, 0, image_.size.width, image_.size.height);
    SDL_UpdateWindowSurface(window_);
}

void WindowHost::presentChangedCells(SDL_Surface* target, bool cursorOn) {
    const bool cursorChanged =
        shownCursor_ != cursorOn || shown_->cursorRow != screen_->cursorRow || shown_->cursorCol != screen_->cursorCol;
    auto isCursorCell = [](const ScreenModel& model, int row, int col) {
        return model.cursorRow == row && model.cursorCol == col;
    };
    int top = kTextRows + 1, bottom = 0, left = kTextCols + 1, right = 0;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int col = 1; col <= kTextCols; ++col) {
            const bool changed =
                shown_->textCell(row, col) != screen_->textCell(row, col) ||
                (cursorChanged && (isCursorCell(*shown_, row, col) || isCursorCell(*screen_, row, col)));
            if (!changed) continue;
            drawTextCell(*screen_, font_, row, col, cursorOn, placement_.scale, image_);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, col);
            right = std::max(right, col);
        }
    }
    if (bottom == 0) return;
    const int scale = placement_.scale;
    const int x = (left - 1) * kCellWidth * scale, y = (top - 1) * kCellHeight * scale;
    const int width = (right - left + 1) * kCellWidth * scale, height = (bottom - top + 1) * kCellHeight * scale;
    showImageRect(target, x, y, width, height);
    SDL_Rect shownRect{placement_.x + x, placement_.y + y, width, height};
    SDL_UpdateWindowSurfaceRects(window_, &shownRect, 1);
}

void WindowHost::showImageRect(SDL_Surface* target, int x, int y, int width, int height) {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(image_.pixels.data(), image_.size.width, image_.size.height, 32,
                                           image_.size.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_Rect from{x, y, width, height};
    SDL_Rect to{placement_.x + x, placement_.y + y, width, height};
    SDL_BlitSurface(source, &from, target, &to);
    SDL_FreeSurface(source);
}

void WindowHost::idleUntil(double deadline) { waitUntil(deadline, true); }

void WindowHost::sleepUntil(double deadline) { waitUntil(deadline, false); }

void WindowHost::waitUntil(double deadline, bool wakeOnKey) {
    // A deadline that is infinite, not a number or beyond any real time is
    // no deadline (the host's rule); a far one is slept towards an hour at a time.
    const bool timed = hasDeadline(deadline);
    for (;;) {
        readEvents();
        present();
        if (wakeOnKey && !keys_.empty()) return;
        const double now = elapsedSeconds();
        if (timed && now >= deadline) return;
        double wake = std::numeric_limits<double>::infinity();
        if (timed) wake = deadline;
        // Only the text screen has a cursor to blink.
        if (screen_ && screen_->mode == DisplayMode::Text) wake = std::min(wake, nextCursorToggle(now));
        SDL_Event event;
        const bool woken = std::isfinite(wake) ? SDL_WaitEventTimeout(&event, waitMilliseconds(wake - now)) == 1
                                               : SDL_WaitEvent(&event) == 1;
        if (woken) handleEvent(event);
    }
}

}  // namespace grilou::window
