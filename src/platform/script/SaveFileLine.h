// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The script line `savefile NAME "BYTES"`, which puts a saved game into the
// saves folder: a recording starts with one for each saved game of the
// player's folder, so that it replays anywhere.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace grilou {

// The largest saved game a script may put into the folder.
constexpr std::size_t kLargestCarriedSave = 16384;

// True when NAME is a file name the game itself could save: a typed name it
// accepts (shown as UTF-8) followed by ".grl", no longer than a file name
// may be.
bool savableFileName(std::string_view name);

// The whole line for that file.
std::string saveFileLine(std::string_view name, std::string_view bytes);

struct SaveFileArguments {
    std::string name;
    std::string bytes;
};

// Reads what follows "savefile" and one blank: NAME (which may hold blanks),
// one blank, then BYTES in double quotes, written as `state` writes texts.
// Gives why the line is bad instead.
struct SaveFileParse {
    std::optional<SaveFileArguments> file;
    std::string fault;
};
SaveFileParse parseSaveFileArguments(std::string_view arguments);

}  // namespace grilou
