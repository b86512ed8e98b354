// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The French message of each file fault, as the game shows it.

#include <string>

#include "host/Files.h"

namespace grilou {

// The message of a fault as shown on screen (code page 437); "" for None.
std::string faultMessage(FileFault fault);

}  // namespace grilou
