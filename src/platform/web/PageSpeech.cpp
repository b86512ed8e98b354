// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/PageSpeech.h"

#include "console/Cp437.h"
#include "platform/web/PageBridge.h"

namespace grilou::web {

void PageSpeech::say(std::string_view text) { pageSpeak(cp437TextToUtf8(text), SpokenKind::Say); }

void PageSpeech::sayNext(std::string_view text) { pageSpeak(cp437TextToUtf8(text), SpokenKind::Next); }

// The view covers the parameter itself, which lives until the call ends. One CP437 byte can become
// several in UTF-8: 0x82 (é) becomes two.
void PageSpeech::sayLetter(char letter) {
    pageSpeak(cp437TextToUtf8(std::string_view(&letter, 1)), SpokenKind::Letter);
}

}  // namespace grilou::web
