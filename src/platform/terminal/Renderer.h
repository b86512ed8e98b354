// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the screen model into the bytes a terminal needs to show it.
//
// renderFrame is a pure function: from the frame the terminal already shows
// and the frame wanted, it makes the escape sequences and UTF-8 text that
// change only the cells that differ. The same frame twice gives no bytes.

#include <string>

#include "console/ScreenModel.h"
#include "platform/pixels/Palette.h"

namespace grilou {
class Messages;
}

namespace grilou::terminal {

struct RenderSettings {
    pixels::ColorTier tier = pixels::ColorTier::TrueColor;
    // The terminal's size; the 80x25 screen is centred in it.
    int terminalRows = kTextRows;
    int terminalCols = kTextCols;
    // Whether the cursor is shown on the text screen (the picture screen
    // never shows it).
    bool cursorVisible = true;
    // The language of the "terminal too small" screen; French when none.
    const Messages* messages = nullptr;
};

// True when the terminal is too small for the screen: less than 80 columns
// or 24 rows, or 24 rows while row 25 of the screen shows something. The
// game leaves row 25 empty in play, so an 80x24 terminal plays it.
bool terminalTooSmall(const RenderSettings& settings, const ScreenModel& m);

// True when row 25 holds anything but black blanks.
bool lastRowShows(const ScreenModel& m);

// The bytes that change the terminal from showing `previous` to showing
// `next`. With `previous` null the whole terminal is redrawn, starting from
// any state. Between frames the terminal must be left as the renderer left it:
// cursor on the model's cursor cell, white on black.
//
// While the terminal is too small, a full redraw shows a short French message
// asking for a larger terminal, and so does a diff from a frame that fitted;
// a diff between two frames that do not fit is empty, and a diff from one
// that did not fit to one that fits redraws in full. The caller redraws in
// full once the size changes.
std::string renderFrame(const ScreenModel* previous, const ScreenModel& next, const RenderSettings& settings);

// Where the top-left cell of the 80x25 screen lands in the terminal (1-based).
int originRow(const RenderSettings& settings);
int originCol(const RenderSettings& settings);

// What the picture screen shows in one terminal cell, before colours are
// chosen for a tier: the palette indices of its upper and lower 4x4 pixel
// blocks, or a glyph (as CP437 code and palette index) written on its text grid.
struct PictureCell {
    bool isText = false;
    std::uint8_t top = 0, bottom = 0;  // palette indices, when not text
    char32_t glyph = U' ';             // when text: the glyph for this half
    std::uint8_t color = 0;            // when text: its palette index
};
PictureCell pictureCell(const ScreenModel& model, int row, int col);

}  // namespace grilou::terminal
