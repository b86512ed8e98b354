// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps the launch's ways of playing share: the speech asked for, and
// what is told once the game is over.

#include <initializer_list>
#include <memory>
#include <string>

#include "host/Speech.h"
#include "platform/Choices.h"
#include "platform/lang/Messages.h"
#include "platform/launch/Launch.h"

namespace grilou {

// The speech asked for with --speech: connected before the screen is taken,
// so that a speech server started on the way writes nothing over it.
// Without one the game plays on silent, and notice() says why.
class AskedSpeech {
public:
    AskedSpeech(const Choices& choices, Machine& machine, const Messages& messages);
    Speech* voice() const { return voice_.get(); }
    // Why there was no speech, or the server that went away during the
    // game; empty when speech played throughout or none was asked.
    std::string notice() const;

private:
    Machine& machine_;
    std::unique_ptr<Speech> voice_;
    std::string notice_;
};

// Tells each message that is not empty, in order, once the game is over: the
// fatal error, the recording that could not be written, why there was no
// sound or speech.
void tellAfterGame(Machine& machine, std::initializer_list<std::string> messages);

}  // namespace grilou
