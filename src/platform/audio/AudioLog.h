// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound code's own log. FluidSynth's messages and our own notes about
// opening the audio device land here instead of on the terminal, which
// belongs to the game's screen.

#include <string>
#include <vector>

namespace grilou {

// Appends one line; also to the log file when one is set.
void audioLog(const std::string& line);
// Sets the file lines are appended to (empty: memory only).
void setAudioLogFile(const std::string& path);
// The last lines logged (at most a few hundred), oldest first.
std::vector<std::string> audioLogLines();

}  // namespace grilou
