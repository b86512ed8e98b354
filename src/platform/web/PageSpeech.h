// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's speech in the browser: every text the game speaks goes to the
// page (Module.page.speak), which reads it out to the player's screen reader
// or voice. Like every speech it returns at once.

#include <string_view>

#include "host/Speech.h"

namespace grilou::web {

class PageSpeech final : public Speech {
public:
    void say(std::string_view text) override;
    void sayNext(std::string_view text) override;
    void sayLetter(char letter) override;
};

}  // namespace grilou::web
