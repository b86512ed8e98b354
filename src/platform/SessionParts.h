// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts one run of the game is built from: what the machine gives it
// (the host, the front end, the MIDI driver, the files and their folders)
// and what the player chose of it (the language, the speech, the key map,
// a recording). A session takes them all at once and is complete from then
// on.

#include <functional>

#include "game/DataPaths.h"
#include "game/TextCatalogue.h"
#include "host/Files.h"
#include "host/Host.h"
#include "host/Speech.h"
#include "music/MidiDriver.h"
#include "platform/FrontEnd.h"
#include "platform/settings/KeyMap.h"

namespace grilou {

// Puts a host of its own above the others (to record the run, for one);
// returns the host the game is to use.
using HostWrapper = std::function<Host&(Host& inner)>;

struct SessionParts {
    Host& host;                            // clock, keys and the idle point
    FrontEnd* shownOn;                     // shows the screen, keeps F1 and F2; none in tests of the parts
    MidiDriver& driver;                    // the music
    Files& files;                          // the game's files
    DataPaths paths;                       // the data folder and the saves folder
    const TextCatalogue* texts = nullptr;  // the language shown; none: French, as written
    Speech* speech = nullptr;              // where the texts shown are spoken; none: silence
    const KeyMap* keys = nullptr;          // other keys for the game's own; none: the game's keys only
    HostWrapper record = {};               // around the mapped host, so that a recording holds the game's keys
};

}  // namespace grilou
