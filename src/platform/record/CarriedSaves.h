// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved games a recording carries: those of the saves folder when the
// recording starts, so that a game that loads one replays anywhere.

#include <cstddef>
#include <string>
#include <vector>

#include "host/Files.h"
#include "platform/script/SaveFileLine.h"

namespace grilou {

// At most this many saved games are carried.
constexpr std::size_t kMostCarriedSaves = 1000;

// The plain files of the folder (links followed) whose names the game could
// save, in the order of their names, each of at most kLargestCarriedSave
// bytes and fitting one script line; the first kMostCarriedSaves of them.
std::vector<SaveFileArguments> savedGamesToCarry(const std::string& folder, Files& files);

}  // namespace grilou
