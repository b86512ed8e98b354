// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/RecordedSpeech.h"

#include <utility>

#include "console/Cp437.h"

namespace grilou {

// Converts each code page 437 text to UTF-8 and appends it, whichever call brought it: say() drops
// nothing recorded before it.
void RecordedSpeech::say(std::string_view text) { spoken_.push_back(cp437TextToUtf8(text)); }

void RecordedSpeech::sayNext(std::string_view text) { spoken_.push_back(cp437TextToUtf8(text)); }

void RecordedSpeech::sayLetter(char letter) { spoken_.push_back(cp437TextToUtf8(std::string_view(&letter, 1))); }

// Moves the list out and leaves an empty one, so no text is returned twice.
std::vector<std::string> RecordedSpeech::take() { return std::exchange(spoken_, {}); }

}  // namespace grilou
