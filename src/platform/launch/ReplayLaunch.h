// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --replay: a recorded game shown on the player's host at the pace it was
// played, the saves it makes kept in memory; a key stops it. For the
// machines that offer it (Machine::runReplay).

#include "game/DataPaths.h"
#include "platform/Choices.h"
#include "platform/lang/Messages.h"
#include "platform/launch/Launch.h"

namespace grilou {

int runReplay(const Choices& choices, Machine& machine, DataPaths folders, const Messages& messages);

}  // namespace grilou
