// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real terminal emulator (libvterm) to feed the renderer's bytes into, and
// read back what each cell shows.

#include <vterm.h>

#include <cstdint>
#include <string>

#include "platform/pixels/Palette.h"

namespace grilou::terminal::test {

using pixels::ColorTier;
using pixels::TierColor;

struct SeenCell {
    char32_t glyph = U' ';  // blank for an empty cell
    TierColor fg = -1;      // in the tier's terms; -1 for the default colour
    TierColor bg = -1;
};

class VtermScreen {
public:
    VtermScreen(int rows, int cols, ColorTier tier);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void write(const std::string& bytes);
    SeenCell cell(int row, int col) const;  // 1-based
    int cursorRow() const;                  // 1-based
    int cursorCol() const;
    bool cursorVisible() const { return cursorVisible_; }
    int linesScrolledOff() const { return scrolledOff_; }

private:
    static int onTermProp(VTermProp prop, VTermValue* val, void* user);
    static int onPushLine(int cols, const VTermScreenCell* cells, void* user);
    TierColor toTier(const VTermColor& c) const;

    VTerm* vt_;
    VTermScreen* screen_;
    ColorTier tier_;
    bool cursorVisible_ = true;
    int scrolledOff_ = 0;
};

}  // namespace grilou::terminal::test
