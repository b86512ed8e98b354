// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One whole run of the game in the headless script mode: keys from the
// script, answers to `out`, script faults to `err`. Returns the exit status.

#include <functional>
#include <iosfwd>

#include "game/TextCatalogue.h"
#include "host/Files.h"
#include "play/Game.h"

namespace grilou {

class Host;

// Puts a host of its own between the script host and the game (to record
// the run, for one); returns the host the game is to use.
using HostWrapper = std::function<Host&(Host& scriptHost)>;

// With `recordSpeech` (--speech) the texts the game speaks are kept for the
// script's `speech` lines. The game's texts are shown in the language of
// `texts`: French when empty. A `recording` (the script a recording
// wrote, or one that begins as it does) writes no file: its "shot" lines
// are refused.
int runScriptMode(std::istream& script, std::ostream& out, std::ostream& err, double startTimeOfDay, Files& files,
                  const DataPaths& folders, const HostWrapper& wrap = {}, bool recordSpeech = false,
                  const TextCatalogue& texts = {}, bool recording = false);

}  // namespace grilou
