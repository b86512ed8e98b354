// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player chose of a run: natively from the command line and the
// settings file, in the browser from the page (its arguments, read by the
// same parser). The one launch (platform/launch/Launch.h) builds the whole
// session from them.

#include "platform/CommandLine.h"
#include "platform/lang/Language.h"
#include "platform/settings/KeyMap.h"

namespace grilou {

struct Choices {
    // The front end (--window, --script, --replay), the speech, the
    // recording, the sound and the folders, as asked. Its `language` is the
    // one asked for, empty when neither the command line nor the settings
    // name one; `language` below is the one in force.
    CommandLine options;
    KeyMap keys;        // other keys for the game's own
    Language language;  // the language in force, its catalogue read
};

}  // namespace grilou
