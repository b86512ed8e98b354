// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Speech for players who play by ear: the texts the game shows, spoken as
// they come out. It stands beside the screen and never changes what the game
// does: speaking never waits, never draws and never reads a key, so the
// screens, the state, the music and the timing are the same with it or
// without it. The launch hands the game a speech server, a recorder for the
// script mode, or the silent speech.

#include <string_view>

namespace grilou {

class Speech {
public:
    virtual ~Speech() = default;

    // Speaks a text as the game shows it (code page 437), cutting off the
    // text still being spoken. Returns at once.
    virtual void say(std::string_view text) = 0;
    // Speaks a text once the one being spoken is over: a menu's items after
    // the heading or the panel they belong to. Returns at once.
    virtual void sayNext(std::string_view text) = 0;
    // Speaks one character typed into a prompt by its name, cutting off the
    // text still being spoken. Returns at once.
    virtual void sayLetter(char letter) = 0;
};

// No speech at all.
class SilentSpeech final : public Speech {
public:
    void say(std::string_view /*text*/) override {}
    void sayNext(std::string_view /*text*/) override {}
    void sayLetter(char /*letter*/) override {}
};

}  // namespace grilou
