// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's host with the key map of the settings file: a mapped key is
// taken as the game key it stands for, except while the game reads a typed
// entry, where the names and the stage number are typed as they are.
//
// It sits below a recording host, so that a recording holds the keys as the
// game took them and replays the same without the settings. The recording
// host takes keys as they arrive, not when the game reads them: a key typed
// in one burst with the key that opens or ends an entry is mapped as the
// game stood when the burst came, and recorded so.

#include "host/Host.h"
#include "platform/settings/KeyMap.h"

namespace grilou {

class KeyMapHost final : public Host {
public:
    KeyMapHost(Host& inner, const KeyMap& map) : inner_(inner), map_(map) {}

    double elapsedSeconds() override { return inner_.elapsedSeconds(); }
    double startTimeOfDay() override { return inner_.startTimeOfDay(); }
    std::optional<std::string> takeKey() override {
        auto key = inner_.takeKey();
        if (key && !typing_) key = map_.gameKey(*key);
        return key;
    }
    void idleUntil(double elapsedDeadline) override { inner_.idleUntil(elapsedDeadline); }
    void sleepUntil(double elapsedDeadline) override { inner_.sleepUntil(elapsedDeadline); }
    void bell() override { inner_.bell(); }
    void typingEntry(bool typing, EntryPurpose purpose) override {
        typing_ = typing;
        inner_.typingEntry(typing, purpose);
    }

private:
    Host& inner_;
    const KeyMap& map_;
    bool typing_ = false;
};

}  // namespace grilou
