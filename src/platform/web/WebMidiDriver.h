// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's MIDI driver in the browser: the song's bytes and its loop go to
// the page, whose synthesiser plays them. Where the song loops is found here
// with the same reading of the file as the native game's.

#include <string>

#include "music/MidiDriver.h"

namespace grilou::web {

class WebMidiDriver final : public MidiDriver {
public:
    void load(const std::string& hostPath, const std::string& gamePath) override;
    void start() override;
    void stop() override;

private:
    bool loaded_ = false;
};

}  // namespace grilou::web
