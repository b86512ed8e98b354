// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a session wires to the game it builds, besides the host: the screen
// a front end shows, the keys it keeps for speech, and, for the script
// driver, the console and the state its report lines read. The session
// hands them over as it is built, so that no front end is filled in by hand.

#include "host/Host.h"
#include "platform/speech/SpeechKeys.h"

namespace grilou {

class Console;
struct GameState;

class FrontEnd : public ScreenSink {
public:
    // F1 and F2 go to the handler and never to the game (see SpeechKeys); a
    // front end with no such keys has nothing to keep.
    // By value, as the front ends that keep it move it in.
    virtual void keepSpeechKeys(SpeechKeys::Handler /*handler*/) {}  // NOLINT(performance-unnecessary-value-param)
    // What a front end that reads more than the screen reads (the script
    // driver's report lines).
    virtual void watch(const Console& /*console*/, const GameState& /*state*/) {}
};

// A host that shows its own screen and reads its own keys: the terminal, the
// window, the browser's page.
class PlayerHost : public Host, public FrontEnd {};

// The game shown on two front ends at once: a replay shows it on the
// player's screen while the script driver playing the recording reads it.
class BothFrontEnds final : public FrontEnd {
public:
    BothFrontEnds(FrontEnd& first, FrontEnd& second) : first_(first), second_(second) {}

    void attachScreen(const ScreenModel& screen) override {
        first_.attachScreen(screen);
        second_.attachScreen(screen);
    }
    void keepSpeechKeys(SpeechKeys::Handler handler) override {
        first_.keepSpeechKeys(handler);
        second_.keepSpeechKeys(std::move(handler));
    }
    void watch(const Console& console, const GameState& state) override {
        first_.watch(console, state);
        second_.watch(console, state);
    }

private:
    FrontEnd& first_;
    FrontEnd& second_;
};

}  // namespace grilou
