// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key codes as the game reads them: one character for ordinary keys, a
// character 0 followed by the scan code for the arrows.

#include <string>

namespace grilou::keys {

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kUp = std::string("\0H", 2);
inline const std::string kDown = std::string("\0P", 2);
inline const std::string kLeft = std::string("\0K", 2);
inline const std::string kRight = std::string("\0M", 2);

// F1 and F2, with their PC scan codes. The front ends keep them for speech
// (where am I, and again): they never reach the game.
inline const std::string kF1 = std::string("\0;", 2);
inline const std::string kF2 = std::string("\0<", 2);
inline bool isSpeechKey(const std::string& key) { return key == kF1 || key == kF2; }

}  // namespace grilou::keys
