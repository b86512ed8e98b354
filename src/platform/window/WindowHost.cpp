// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <map>
#include <string_view>

#include "console/OutsideText.h"
#include "host/Keys.h"
#include "platform/LocalTime.h"
#include "platform/TypedAhead.h"
#include "platform/window/SaveNames.h"
#include "platform/window/Screenshots.h"
#include "platform/window/WindowIdentity.h"
#include "platform/window/WindowKeys.h"

namespace grilou::window {
namespace {

// The longest single sleep: a far deadline is slept towards in steps this
// long, so that no wait is ever converted from an unbounded number.
constexpr double kLongestSleepSeconds = 3600;

// The first window: the largest whole multiple of the text screen that fits
// on the desktop, leaving room for the window's title bar, or the scale asked
// for when that is smaller.
pixels::Size firstWindowSize(const WindowOptions& options) {
    SDL_Rect usable{};
    int scale = options.scale > 0 ? options.scale : 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int fits = pixels::placeScreen(DisplayMode::Text, {usable.w, usable.h - 64}, options.aspect).scale;
        scale = options.scale > 0 ? std::min(options.scale, fits) : fits;
    }
    return pixels::windowSizeAt(scale, options.aspect);
}

// On a high-density display the window's size counts in points of several
// pixels: the window is shrunk back so that its frame has the pixels asked for.
void keepPixelSize(SDL_Window* window, pixels::Size wanted) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    if (width <= wanted.width || height <= 0) return;
    SDL_SetWindowSize(window, wanted.width * wanted.width / width, wanted.height * wanted.height / height);
}

// The pad's buttons, from the SDL_GameControllerButton values.
std::optional<Direction> dpadDirection(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Direction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Direction::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Direction::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Direction::Right;
    default: return std::nullopt;
    }
}

// SDL_WaitEventTimeout's milliseconds for a wait in seconds, rounded up so
// that the wait ends at the deadline or just after it, never before.
int waitMilliseconds(double seconds) {
    const double bounded = std::clamp(seconds, 0.0, kLongestSleepSeconds);
    return static_cast<int>(std::ceil(bounded * 1000));
}

}  // namespace

struct WindowHost::Pads {
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

std::unique_ptr<WindowHost> WindowHost::open(const std::string& dataDir, const std::string& savesDir,
                                             const WindowOptions& options, std::string& error,
                                             const Messages& messages) {
    const auto font = pixels::loadCp437Font(dataDir + "/" + pixels::kFontFile, error);
    if (!font) return nullptr;
    // The game's own signal handling stays in force, and a player who leaves
    // the game waiting may let the screen saver come.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL would poll the gamepads every millisecond while one is plugged in;
    // the pads' watcher wakes the window when they have something to tell.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    nameTheApplication();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = messages.said("pas d'écran où ouvrir la fenêtre ({})", {SDL_GetError()});
        return nullptr;
    }
    // With no display SDL falls back on drawing off screen, where the
    // player would see nothing; only a player who asks for it gets that.
    const char* driverName = SDL_GetCurrentVideoDriver();
    const std::string_view driver = driverName ? driverName : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        error = messages.said("pas d'écran où ouvrir la fenêtre (aucun par DISPLAY ni WAYLAND_DISPLAY)");
        return nullptr;
    }
    // On X11 the window's pixels go straight to the server (shared memory
    // where it can): cheaper, for a frame that changes by a cell or two, than
    // the OpenGL texture SDL would otherwise pick, which without a graphics
    // card runs in software on every core. Other drivers (Wayland) have only
    // the texture.
    if (driver == "x11") SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const pixels::Size size = firstWindowSize(options);
    // Full screen comes once the window is there, by whichever way its
    // system gives it.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow("Grilou", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        error = messages.said("impossible d'ouvrir la fenêtre ({})", {SDL_GetError()});
        SDL_Quit();
        return nullptr;
    }
    setGameIcon(window, dataDir);
    keepPixelSize(window, size);
    const pixels::Size smallest = pixels::windowSizeAt(1, options.aspect);
    SDL_SetWindowMinimumSize(window, smallest.width, smallest.height);
    // Only the keyboard and the window's own events wake the game.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP,
                        SDL_TEXTEDITING, SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION})
        SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
    // A game without gamepads is still a game: a failure here only leaves them out.
    const bool pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    auto host = std::unique_ptr<WindowHost>(new WindowHost(window, *font, savesDir, options));
    host->messages_ = &messages;
    if (pads) {
        host->padWakeEvent_ = SDL_RegisterEvents(1);
        host->padWatch_ = std::make_unique<PadWatch>([raw = host.get()] { raw->padStirred(); });
    }
    return host;
}

WindowHost::WindowHost(SDL_Window* window, const pixels::TextFont& font, std::string savesDir,
                       const WindowOptions& options)
    : window_(window), font_(font), start_(std::chrono::steady_clock::now()), startTimeOfDay_(localTimeOfDay()),
      aspect_(options.aspect), savesDir_(std::move(savesDir)), pads_(std::make_unique<Pads>()), fullScreen_(window) {
    fullScreen_.set(options.fullscreen);
}

WindowHost::~WindowHost() {
    padWatch_.reset();
    for (const auto& [instance, pad] : pads_->open) SDL_GameControllerClose(pad);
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
    std::vector<std::string> due;
    pad_.typeDue(elapsedSeconds(), due);
    for (std::string& key : due) queueKey(std::move(key));
}

void WindowHost::queueKey(std::string key) {
    if (roomForKey(keys_)) enqueueKey(std::move(key));
}

void WindowHost::enqueueKey(std::string key) {
    if (entry_) {
        if (key == "\x08") entryTyped_ = std::max(entryTyped_ - 1, 0);
        else if (key.size() == 1 && (key[0] >= ' ' || key[0] == '\t')) ++entryTyped_;
    }
    keys_.push_back(std::move(key));
}

void WindowHost::typingEntry(bool typing, EntryPurpose purpose) {
    if (typing) entry_ = purpose;
    else entry_.reset();
    entryTyped_ = 0;
}

void WindowHost::padStirred() {
    if (padWakeEvent_ == 0 || padWakePending_.exchange(true)) return;
    SDL_Event wake{};
    wake.type = padWakeEvent_;
    if (SDL_PushEvent(&wake) != 1) padWakePending_ = false;
}

void WindowHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: hangUp();
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        if (isFullScreenToggle(key.sym, key.mod)) {
            if (!event.key.repeat) toggleFullScreen();
        } else if (isScreenshotKey(key.sym)) {
            if (!event.key.repeat) takeScreenshot();
        } else if (auto code = keyOfKeyDown(key.sym, key.mod)) {
            if (!speechKeys_.take(*code)) queueKey(std::move(*code));
        }
        break;
    }
    case SDL_TEXTINPUT:
        for (std::string& code : keysOfText(event.text.text)) queueKey(std::move(code));
        break;
    case SDL_WINDOWEVENT:
        // A new size needs a new frame; an uncovered window only needs
        // the frame it had.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redrawAll_ = true;
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window_);
        break;
    default: handlePadEvent(event); break;
    }
}

void WindowHost::handlePadEvent(const SDL_Event& event) {
    if (padWakeEvent_ != 0 && event.type == padWakeEvent_) {
        padWakePending_ = false;
        // The pads are read now, and what they did comes as the events below.
        SDL_GameControllerUpdate();
        return;
    }
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: openPad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: padButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_CONTROLLERAXISMOTION: {
        if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.caxis.which);
        if (!pad) break;
        std::vector<std::string> keys;
        pad_.moveStick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                       SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), elapsedSeconds(), keys);
        for (std::string& key : keys) queueKey(std::move(key));
        break;
    }
    default: break;
    }
}

void WindowHost::padButton(int button, bool down) {
    if (const auto direction = dpadDirection(button)) {
        std::vector<std::string> keys;
        if (down) pad_.pressArrow(*direction, elapsedSeconds(), keys);
        else pad_.releaseArrow(*direction);
        for (std::string& key : keys) queueKey(std::move(key));
        return;
    }
    if (button == SDL_CONTROLLER_BUTTON_BACK) {
        if (down) pad_.pressBack(elapsedSeconds());
        else pad_.releaseBack();
        return;
    }
    if (!down) return;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: queueKey(keys::kEnter); break;
    case SDL_CONTROLLER_BUTTON_B:
        if (entry_) queueKey("\x08");
        break;
    case SDL_CONTROLLER_BUTTON_X: typeSaveName(); break;
    default: break;
    }
}

// In the save and load prompts, X types a name in place of what was typed.
void WindowHost::typeSaveName() {
    if (entry_ != EntryPurpose::SaveName && entry_ != EntryPurpose::LoadName) return;
    const std::vector<SaveFileSeen> saves = listSaveFiles(savesDir_);
    const std::optional<std::string> name =
        entry_ == EntryPurpose::SaveName ? nextSaveName(saves) : newestSaveName(saves);
    if (!name) return;
    for (int typed = entryTyped_; typed > 0; --typed) enqueueKey("\x08");
    for (char c : *name) enqueueKey(std::string(1, c));
}

void WindowHost::openPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (!pads_->open.emplace(instance, pad).second) SDL_GameControllerClose(pad);  // the same pad told twice
    watchPads();
}

void WindowHost::closePad(std::int32_t instance) {
    const auto found = pads_->open.find(instance);
    if (found == pads_->open.end()) return;
    SDL_GameControllerClose(found->second);
    pads_->open.erase(found);
    pad_.releaseAll();
    watchPads();
}

void WindowHost::watchPads() {
    if (!padWatch_) return;
    std::vector<std::string> paths;
    for (const auto& [instance, pad] : pads_->open) {
        const char* path = SDL_JoystickPath(SDL_GameControllerGetJoystick(pad));
        if (path && *path) paths.emplace_back(path);
    }
    padWatch_->watch(std::move(paths));
}

void WindowHost::takeScreenshot() {
    if (!screen_) return;
    pixels::Image frame;
    pixels::drawFrame(*screen_, font_, shownCursor_, frame);
    const std::string folder = screenshotsFolderOfProcess();
    if (folder.empty()) {
        std::cerr << "grilou: "
                  << messages_->said("pas de capture d'écran : aucun dossier d'images (HOME est vide ou relatif)")
                  << "\n";
        return;
    }
    std::string error;
    if (const auto path = saveScreenshot(frame, folder, error))
        std::cerr << "grilou: " << messages_->said("capture d'écran {}", {outsideText(*path)}) << "\n";
    else
        std::cerr << "grilou: " << messages_->said("impossible d'enregistrer la capture d'écran : {}", {error}) << "\n";
}

void WindowHost::toggleFullScreen() {
    fullScreen_.toggle();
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
    const pixels::Placement placement = pixels::placeScreen(screen_->mode, {target->w, target->h}, aspect_);
    const bool cursorOn = pixels::cursorShown(elapsedSeconds());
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

void WindowHost::presentAll(SDL_Surface* target, pixels::Placement placement, bool cursorOn) {
    redrawAll_ = false;
    placement_ = placement;
    pixels::drawScreen(*screen_, font_, cursorOn, placement.scale, image_);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (aspect_ != pixels::Aspect::Square)
        pixels::stretchWidth(image_, placement.width, stretched_, 0, 0, placement.width, placement.height);
    showImageRect(target, 0, 0, placement.width, placement.height);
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
            pixels::drawTextCell(*screen_, font_, row, col, cursorOn, placement_.scale, image_);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, col);
            right = std::max(right, col);
        }
    }
    if (bottom == 0) return;
    const int scale = placement_.scale;
    int x = (left - 1) * pixels::kCellWidth * scale, width = (right - left + 1) * pixels::kCellWidth * scale;
    const int y = (top - 1) * pixels::kCellHeight * scale, height = (bottom - top + 1) * pixels::kCellHeight * scale;
    if (aspect_ != pixels::Aspect::Square) {
        // The shown columns that take their pixels from the drawn ones that changed.
        const int first = pixels::stretchedColumn(x, image_.size.width, placement_.width);
        const int end = pixels::stretchedColumn(x + width, image_.size.width, placement_.width);
        pixels::stretchWidth(image_, placement_.width, stretched_, first, y, end, y + height);
        x = first;
        width = end - first;
    }
    showImageRect(target, x, y, width, height);
    SDL_Rect shownRect{placement_.x + x, placement_.y + y, width, height};
    SDL_UpdateWindowSurfaceRects(window_, &shownRect, 1);
}

void WindowHost::showImageRect(SDL_Surface* target, int x, int y, int width, int height) {
    pixels::Image& shown = aspect_ == pixels::Aspect::Square ? image_ : stretched_;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(shown.pixels.data(), shown.size.width, shown.size.height,
                                                             32, shown.size.width * 4, SDL_PIXELFORMAT_ARGB8888);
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
        if (screen_ && screen_->mode == DisplayMode::Text) wake = std::min(wake, pixels::nextCursorToggle(now));
        // A held arrow repeats, a held Back quits.
        wake = std::min(wake, pad_.nextDue());
        SDL_Event event;
        const bool woken = std::isfinite(wake) ? SDL_WaitEventTimeout(&event, waitMilliseconds(wake - now)) == 1
                                               : SDL_WaitEvent(&event) == 1;
        if (woken) handleEvent(event);
    }
}

}  // namespace grilou::window
