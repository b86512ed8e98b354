#pragma once
// One whole run of the game in the headless script mode: keys from the
// script, answers to `out`, script faults to `err`. Returns the exit status.

#include <iosfwd>

#include "host/Files.h"
#include "play/Game.h"

namespace grilou {

int runScriptMode(std::istream& script, std::ostream& out, std::ostream& err, double startTimeOfDay, Files& files,
                  const DataPaths& folders);

}  // namespace grilou
