// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole game in the script mode on files held in memory, for the fuzz
// targets that hand the game one of its data files: whatever the bytes, the
// game must end as a game ends (status 0, or 1 for a fatal error with its
// message), never by a crash, a hang or a script fault.

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/script/ScriptRun.h"
#include "support/MemoryFiles.h"

namespace grilou {

// The defeat picture used when the picture is not the bytes under test: 1 x 1.
inline std::string tinyPicture() { return std::string("\xFD\0\0\0\0\x05\0\x08\0\x01\0\x0F", 12); }

inline void playFuzzedGame(test::MemoryFiles& files, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = runScriptMode(Choices{}, {in, out, err}, 12 * 3600.0, files, DataPaths{"data", "saves"});
    if (status != 0 && status != 1) std::abort();
    const std::string answers = out.str();
    if (status == 1 && answers.find("\nend fatal ") == std::string::npos) std::abort();
}

}  // namespace grilou
