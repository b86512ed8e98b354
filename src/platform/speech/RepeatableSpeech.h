// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Speech that remembers the last text it spoke, so that the player can hear
// it again (F2).

#include <string>
#include <string_view>

#include "host/Speech.h"

namespace grilou {

class RepeatableSpeech final : public Speech {
public:
    explicit RepeatableSpeech(Speech& speech) : speech_(speech) {}

    void say(std::string_view text) override {
        last_ = text;
        speech_.say(text);
    }
    void sayNext(std::string_view text) override {
        last_ = text;
        speech_.sayNext(text);
    }
    void sayLetter(char letter) override {
        last_ = std::string(1, letter);
        speech_.sayLetter(letter);
    }

    // Speaks the last text again, cutting off what is being spoken.
    void again() { speech_.say(last_); }

private:
    Speech& speech_;
    std::string last_;
};

}  // namespace grilou
