// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a browser page: the page's clock, the keys of its keyboard
// events, and the screen drawn with the window's own pixels (WindowFrame)
// onto the page's canvas.
//
// The idle point yields to the browser (Asyncify unwinds the game's stack
// and rewinds it when the page resolves the wait), so the page stays alive
// while the game waits. A frame is drawn only when the screen model
// changed since the last one; the page lays the cursor over it and blinks it.
//
// The page's gamepad (site/grilou-pad.js) types what the window's pad types;
// its B and X come as keys of their own, which only the host can act on
// since it knows when the game reads a typed entry: B is Backspace in an
// entry, X types a save's name in the save and load prompts.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/ScreenModel.h"
#include "host/Host.h"
#include "platform/FrontEnd.h"
#include "platform/pixels/HexFont.h"
#include "platform/pixels/WindowFrame.h"
#include "platform/speech/SpeechKeys.h"

namespace grilou::web {

// The keys the page sends for the pad's B and X (byte 0, then the scan
// codes of Alt+B and Alt+X, which no key of the page gives).
inline const std::string kPadEraseKey = std::string("\0\x30", 2);
inline const std::string kPadNameKey = std::string("\0\x2d", 2);

class WebHost final : public PlayerHost {
public:
    // The names the pad's X types come from the saves folder.
    WebHost(const pixels::TextFont& font, std::string savesDir);
    // The last screen stays on the page once the game is over.
    ~WebHost() override { present(); }
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    double elapsedSeconds() override;
    double startTimeOfDay() override { return startTimeOfDay_; }
    std::optional<std::string> takeKey() override;
    void idleUntil(double elapsedDeadline) override { waitUntil(elapsedDeadline, true); }
    void sleepUntil(double elapsedDeadline) override { waitUntil(elapsedDeadline, false); }
    void bell() override {}
    void typingEntry(bool typing, EntryPurpose purpose) override;

    void attachScreen(const ScreenModel& screen) override { screen_ = &screen; }
    // F1 and F2 go to this handler and never to the game (see SpeechKeys).
    void keepSpeechKeys(SpeechKeys::Handler handler) override { speechKeys_.keep(std::move(handler)); }

    // Draws the screen when it changed since the last frame.
    void present();

private:
    void waitUntil(double deadline, bool wakeOnKey);
    // Takes the keys the page holds, F1 and F2 going to speech at once.
    void takePageKeys();
    // What a key of the pad's B or X types, put first among the keys.
    void typePadKey(const std::string& key);
    void countTyped(const std::string& key);

    pixels::TextFont font_;
    double start_ = 0;
    double startTimeOfDay_ = 0;
    const ScreenModel* screen_ = nullptr;
    std::unique_ptr<ScreenModel> shown_;
    pixels::Image image_;
    SpeechKeys speechKeys_;
    std::deque<std::string> keys_;
    std::string savesDir_;
    std::optional<EntryPurpose> entry_;  // the typed entry being read, if any
    int entryTyped_ = 0;                 // characters typed into it
};

// The RGBA bytes of an image of packed 0xAARRGGBB pixels, as a canvas takes them.
std::string rgbaBytes(const pixels::Image& image);

}  // namespace grilou::web
