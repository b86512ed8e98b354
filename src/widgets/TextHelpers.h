// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small routines every screen uses to wait, print and centre.

#include <string>
#include <string_view>

namespace grilou {

class GameContext;

// Returns once the clock has moved on by at least that many seconds (across midnight too).
void waitSeconds(GameContext& game, float seconds);
// The texts these routines write are the game's French texts, shown in the
// player's language: a translation that is shorter than the French is padded
// with blanks to cover the same cells; a centred one is centred as it is.

// Writes the text at (row, column) in that colour and ends the line.
void printAt(GameContext& game, std::string_view text, float color, float row, float column);
// Writes the text at (row, column) in that colour, padded with blanks to
// `width` columns, and ends the line.
void printPaddedAt(GameContext& game, std::string_view text, int width, float color, float row, float column);
// Writes the text at (row, column) in the colour in force and ends the line.
void printLineAt(GameContext& game, std::string_view text, float row, float column);
// Writes `width` blanks from (row, column) in the colour in force and ends the line.
void blankAt(GameContext& game, float row, float column, int width);
// Waits for that many key presses and drops them.
void waitKeys(GameContext& game, float count);
// Writes the text count times at the cursor, without a line end.
void printRepeated(GameContext& game, float count, std::string_view text);
// Writes the text on the cursor's row, centred on 40 or 80 columns (one to
// one and a half columns left of the true centre), and ends the line.
void printCentered40(GameContext& game, std::string_view text);
// The game prints only on 40 columns; the 80-column form is kept as part of
// the text routines the other parts are written against.
void printCentered80(GameContext& game, std::string_view text);

// Waits until Enter is read, dropping every other key.
void waitForEnter(GameContext& game);
// Waits for any key and returns it.
std::string waitAnyKey(GameContext& game);

}  // namespace grilou
