// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/WhereAmIKeys.h"

#include "host/Keys.h"
#include "stages/Surroundings.h"

namespace grilou {

// Returns a handler that holds both arguments by reference, so they must outlive it; any key but
// F1 repeats.
SpeechKeys::Handler whereAmIKeys(RepeatableSpeech& voice, GameContext& game) {
    return [&voice, &game](const std::string& key) {
        if (key == keys::kF1) voice.say(whereAmI(game));
        else voice.again();
    };
}

}  // namespace grilou
