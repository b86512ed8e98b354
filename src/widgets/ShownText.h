// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the screen as a player hears them: read back from the cells
// as they are shown, so that what is spoken is exactly what is on screen.
// Letters, digits and punctuation are kept (accented letters too); rules,
// blocks and map glyphs count as blanks, and blanks run together.

#include <string>

namespace grilou {

class Console;
class GameContext;

// The text of a row from column `from` to column `to` (both included).
std::string shownText(const Console& console, int row, int from, int to);
// The text of the rows `first` to `last` over those columns, the rows that
// hold one joined with ", ".
std::string shownRows(const Console& console, int first, int last, int from, int to);
// A menu's item: the text of the row from column `from` up to the first glyph
// that is not text or the first long run of blanks, so that a map showing
// beside the menu is not read with it.
std::string shownItem(const Console& console, int row, int from);

// Speaks the rows `first` to `last` over those columns as they are shown,
// cutting off what is being spoken; rows showing no text say nothing. Rows
// and columns are held as numbers, as the screens hold them.
void sayShown(GameContext& game, float first, float last, float from = 1, float to = 80);

}  // namespace grilou
