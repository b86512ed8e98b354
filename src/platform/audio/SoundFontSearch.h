// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a General MIDI SoundFont where Debian's SoundFont packages put
// them, and checking one that the player names.

#include <optional>
#include <string>
#include <vector>

namespace grilou {

// The folders searched by default, in order.
std::vector<std::string> defaultSoundFontDirs();  // /usr/share/sounds/sf2, /usr/share/soundfonts

// The first folder's "default-GM.sf2" if it exists in any folder (in folder
// order), else the first "*.sf2" by name in the first folder that has one.
std::optional<std::string> findSoundFont(const std::vector<std::string>& dirs);

// Checks that a SoundFont given by the player is one: a regular file that
// starts with the RIFF "sfbk" header. Empty when it is, else what is wrong
// in French ("fichier introuvable", "pas une SoundFont", ...), to be said
// in the language asked for.
std::string checkSoundFont(const std::string& path);

inline std::optional<std::string> findDefaultSoundFont() { return findSoundFont(defaultSoundFontDirs()); }

}  // namespace grilou
