// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names a gamepad types into the save and load prompts, where a player
// with only a pad cannot type one: GRILOU and the next number when saving,
// the newest save when loading.

#include <optional>
#include <string>
#include <vector>

namespace grilou::window {

struct SaveFileSeen {
    std::string fileName;    // "GRILOU1.grl"
    long long modified = 0;  // any clock that orders the files by age
};

// "GRILOU" and one more than the highest N of the files "GRILOU<N>.grl"
// (GRILOU1 when there is none), so that the numbers follow the saves' order.
std::string nextSaveName(const std::vector<SaveFileSeen>& saves);

// The name, without ".grl", of the newest save a pad can type (printable
// ASCII, never a hidden file); nothing when there is none.
std::optional<std::string> newestSaveName(const std::vector<SaveFileSeen>& saves);

// The ".grl" files of the saves folder; none when it cannot be read.
std::vector<SaveFileSeen> listSaveFiles(const std::string& savesDir);

}  // namespace grilou::window
