// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What F1 and F2 do while the game speaks, for every front end that keeps
// them: F1 speaks where the hero stands, F2 the last text again.

#include "platform/speech/RepeatableSpeech.h"
#include "platform/speech/SpeechKeys.h"

namespace grilou {

class GameContext;

SpeechKeys::Handler whereAmIKeys(RepeatableSpeech& voice, GameContext& game);

}  // namespace grilou
