// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speech of the script mode: every text the game would have spoken is
// kept, in UTF-8 and in the order spoken, until the script's `speech` line
// asks for it. Nothing is sent to a speech server.

#include <string>
#include <string_view>
#include <vector>

#include "host/Speech.h"

namespace grilou {

class RecordedSpeech final : public Speech {
public:
    void say(std::string_view text) override;
    void sayNext(std::string_view text) override;
    void sayLetter(char letter) override;

    // The texts spoken since the last call, oldest first.
    std::vector<std::string> take();

private:
    std::vector<std::string> spoken_;
};

}  // namespace grilou
