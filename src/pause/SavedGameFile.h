// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved-game file: one line of 13 numbers in the number form, ended by
// CR LF. Writing and reading are pure text work, kept apart from the file
// system so they can be tested and fuzzed on their own.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/GameState.h"

namespace grilou {

// The 13 numbers in file order: hero row, hero column, stage, attack,
// defence, money, level, potions, ethers, then 1 or 0 for the first weapon,
// the golden bow, the sword and the fire magic.
struct SavedGame {
    std::array<float, 13> fields{};
};

SavedGame savedGameFrom(const GameState& state);
// Stores the nine values; a flag becomes "true" for a field of exactly 1 and
// is left as it is for any other value, so loading never takes a possession away.
void applySavedGame(const SavedGame& saved, GameState& state);

// The file's bytes: each number as a sign place, its digits and a blank, then
// CR LF. Fractions and values too large for plain digits are written in a
// form that reads back to exactly the same value.
std::string formatSavedGame(const SavedGame& saved);

// Reads the 13 numbers, up to an end-of-file mark if there is one: blanks
// and line ends before a number are skipped, a number runs up to a blank,
// comma or line end, one comma after it is taken as its separator, and
// whatever follows the 13th number is ignored. Gives nothing when the text
// ends early, a field is not a finite number, or the hero's cell lies where
// no map can hold him (outside rows 1-23 and columns 2-79). When the text is
// only the beginning of a longer file (cutShort), a number at its very end
// may have been cut in two and is not read.
std::optional<SavedGame> parseSavedGame(std::string_view text, bool cutShort = false);

}  // namespace grilou
