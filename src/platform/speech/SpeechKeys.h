// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a front end keeps for speech: F1 (where am I) and F2 (again).
// They never reach the game: while speech is on they go to the handler,
// and without speech they are dropped, as keys the game does not know.

#include <functional>
#include <string>
#include <utility>

#include "host/Keys.h"

namespace grilou {

class SpeechKeys {
public:
    using Handler = std::function<void(const std::string& key)>;

    void keep(Handler handler) { handler_ = std::move(handler); }

    // True when the key is F1 or F2, handed to the handler if there is one;
    // the caller then leaves it out of the game's keys.
    bool take(const std::string& key) const {
        if (!keys::isSpeechKey(key)) return false;
        if (handler_) handler_(key);
        return true;
    }

private:
    Handler handler_;
};

}  // namespace grilou
