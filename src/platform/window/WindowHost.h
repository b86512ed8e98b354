// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a window of its own (SDL2): the screen model drawn pixel for
// pixel by WindowFrame, keys from the window's keyboard events, sleeping in
// SDL_WaitEventTimeout between them.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/ScreenModel.h"
#include "host/Host.h"
#include "platform/FrontEnd.h"
#include "platform/lang/Messages.h"
#include "platform/pixels/HexFont.h"
#include "platform/pixels/WindowFrame.h"
#include "platform/speech/SpeechKeys.h"
#include "platform/window/FullScreen.h"
#include "platform/window/PadState.h"
#include "platform/window/PadWatch.h"
#include "platform/window/WindowOptions.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace grilou::window {

class WindowHost final : public PlayerHost {
public:
    // Reads the glyphs from the data folder and opens the window "Grilou".
    // Fails, with a one-line message in `error`, when the glyphs cannot be
    // read or there is no display, said in the messages' language. The saves
    // folder is where the names a gamepad types come from.
    static std::unique_ptr<WindowHost> open(const std::string& dataDir, const std::string& savesDir,
                                            const WindowOptions& options, std::string& error, const Messages& messages);

    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    double elapsedSeconds() override;
    double startTimeOfDay() override;
    std::optional<std::string> takeKey() override;
    // Shows the screen, then sleeps until a key, the deadline or the
    // cursor's next blink. A deadline that is not a finite number is no
    // deadline.
    void idleUntil(double elapsedDeadline) override;
    void sleepUntil(double elapsedDeadline) override;
    // A window has no console bell: nothing sounds.
    void bell() override;
    void attachScreen(const ScreenModel& screen) override;
    void typingEntry(bool typing, EntryPurpose purpose) override;

    // A gamepad has something to tell: wakes the window, which then reads
    // the pads. Safe on any thread; the pads' watcher calls it.
    void padStirred();

    // Puts on the window what changed since the last frame shown: the whole
    // screen after a change of mode or size, else the changed cells.
    void present();

    // F1 and F2 go to this handler and never to the game (see SpeechKeys).
    void keepSpeechKeys(SpeechKeys::Handler handler) override { speechKeys_.keep(std::move(handler)); }

private:
    WindowHost(SDL_Window* window, const pixels::TextFont& font, std::string savesDir, const WindowOptions& options);

    void waitUntil(double elapsedDeadline, bool wakeOnKey);
    void readEvents();
    void handleEvent(const SDL_Event& event);
    void handlePadEvent(const SDL_Event& event);
    void padButton(int button, bool down);
    void openPad(int deviceIndex);
    void closePad(std::int32_t instance);
    void watchPads();
    void typeSaveName();
    // A key typed or pushed, dropped when the buffer of keys typed ahead is full.
    void queueKey(std::string key);
    // A key of the front end's own typing (X's save name), which is kept whole.
    void enqueueKey(std::string key);
    void toggleFullScreen();
    void takeScreenshot();
    void presentAll(SDL_Surface* target, pixels::Placement placement, bool cursorOn);
    void presentChangedCells(SDL_Surface* target, bool cursorOn);
    // Copies the part of the image shown (the drawn one, or its 4:3 stretch)
    // inside the rectangle (in its pixels) onto the window.
    void showImageRect(SDL_Surface* target, int x, int y, int width, int height);
    [[noreturn]] void hangUp();

    SDL_Window* window_;
    pixels::TextFont font_;
    const ScreenModel* screen_ = nullptr;
    std::unique_ptr<ScreenModel> shown_;  // the frame the window shows
    bool shownCursor_ = false;
    bool redrawAll_ = true;
    pixels::Placement placement_;
    pixels::Image image_;
    pixels::Image stretched_;  // the 4:3 stretch of image_
    std::deque<std::string> keys_;
    SpeechKeys speechKeys_;
    std::chrono::steady_clock::time_point start_;
    double startTimeOfDay_ = 0;
    pixels::Aspect aspect_;
    std::string savesDir_;
    // The typed entry open, and how many characters were typed into it.
    std::optional<EntryPurpose> entry_;
    int entryTyped_ = 0;
    struct Pads;  // the pads open, by SDL's instance number
    std::unique_ptr<Pads> pads_;
    PadState pad_;
    std::uint32_t padWakeEvent_ = 0;
    std::atomic<bool> padWakePending_ = false;
    std::unique_ptr<PadWatch> padWatch_;
    FullScreen fullScreen_;
    // The language of what the window says on standard error.
    const Messages* messages_ = &Messages::french();
};

}  // namespace grilou::window
