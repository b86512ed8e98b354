// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MIDI driver that accepts every request and plays nothing (--mute, and
// builds without sound).

#include <string>

#include "music/MidiDriver.h"

namespace grilou {

class SilentMidiDriver : public MidiDriver {
public:
    void load(const std::string& /*hostPath*/, const std::string& /*gamePath*/) override {}
    void start() override {}
    void stop() override {}
};

}  // namespace grilou
