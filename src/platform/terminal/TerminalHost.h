// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a real terminal: raw keys, the alternate screen, and the screen
// model drawn by the renderer. The terminal is given back as it was on every
// way out of the program.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/ScreenModel.h"
#include "host/Host.h"
#include "platform/FrontEnd.h"
#include "platform/lang/Messages.h"
#include "platform/speech/SpeechKeys.h"
#include "platform/terminal/GameClock.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/Renderer.h"

namespace grilou {

class TerminalHost final : public PlayerHost {
public:
    // Takes over the terminal on stdin and stdout: raw mode, the alternate
    // screen, the signal handlers that give it back. Fails, with a one-line
    // message in `error`, when stdin or stdout is not a terminal, when TERM
    // names no terminal able to show the game, or when a host is already open.
    // Its messages, and the screen that asks for a larger terminal, are said
    // in the messages' language.
    static std::unique_ptr<TerminalHost> open(std::string& error, const Messages& messages);

    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    double elapsedSeconds() override;
    double startTimeOfDay() override;
    std::optional<std::string> takeKey() override;
    // Shows the screen, then sleeps in poll() until a key, the deadline, or
    // the end of an Esc wait; resizes and returns from Ctrl-Z redraw at once.
    // With no deadline (see Host) it sleeps without a timeout.
    void idleUntil(double elapsedDeadline) override;
    void sleepUntil(double elapsedDeadline) override;
    void bell() override;
    void attachScreen(const ScreenModel& screen) override;

    // Sends what changed on the screen since the last frame sent.
    void present();

    // F1 and F2 go to this handler and never to the game (see SpeechKeys).
    void keepSpeechKeys(SpeechKeys::Handler handler) override { speechKeys_.keep(std::move(handler)); }

private:
    void waitUntil(double elapsedDeadline, bool wakeOnKey);
    TerminalHost();

    void readInput();
    void handleNotices();
    void updateSize();
    // Stops the game's clock while the terminal cannot show the screen.
    void followVisibility();
    void expireEscape();
    // The machine's own time, for the gaps between key bytes: it runs on
    // while the game's time stands still.
    static double keyTimeSeconds();

    const ScreenModel* screen_ = nullptr;
    std::unique_ptr<ScreenModel> sent_;  // the frame the terminal shows
    bool fullRedraw_ = true;
    terminal::RenderSettings settings_;
    terminal::KeyDecoder decoder_;
    std::deque<std::string> keys_;
    SpeechKeys speechKeys_;
    double lastByteTime_ = 0;  // in keyTimeSeconds
    double startTimeOfDay_ = 0;
    terminal::GameClock clock_;
};

// Why the terminal type in TERM cannot show the game (unset, or "dumb"), or
// nothing when it can.
std::optional<std::string> refuseTerminalType(const char* term, const Messages& messages);

// Gives the terminal back (cooked mode, main screen, cursor shown in its own
// shape, colours reset). Safe to call more than once and when no host is open; the program
// may go on writing to the terminal afterwards.
void restoreTerminal();

}  // namespace grilou
