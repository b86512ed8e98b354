// SPDX-License-Identifier: GPL-3.0-or-later
#include "VtermScreen.h"

#include <array>

namespace grilou::terminal::test {
namespace {

// ANSI colour order to PC colour order (the mapping is its own inverse).
constexpr std::array<int, 8> kPcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Hooks left null are skipped by libvterm, so only the ones the constructor fills in are called.
VTermScreenCallbacks makeCallbacks() {
    VTermScreenCallbacks cb{};
    return cb;
}

}  // namespace

VtermScreen::VtermScreen(int rows, int cols, ColorTier tier) : tier_(tier) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // libvterm keeps the pointer to this table and does not copy it, so the table must outlive
    // each terminal. All instances share it; the user pointer tells them apart.
    static VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks cb = makeCallbacks();
        cb.settermprop = &VtermScreen::onTermProp;
        cb.sb_pushline = &VtermScreen::onPushLine;
        return cb;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // libvterm wants a reset before the screen is used. It comes after the callbacks are set, so
    // the properties it announces reach onTermProp.
    vterm_screen_reset(screen_, 1);
}

// Frees the screen layer as well, which belongs to vt_.
VtermScreen::~VtermScreen() { vterm_free(vt_); }

int VtermScreen::onTermProp(VTermProp prop, VTermValue* val, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VtermScreen*>(user)->cursorVisible_ = val->boolean;
    return 1;
}

int VtermScreen::onPushLine(int /*unused*/, const VTermScreenCell* /*unused*/, void* user) {
    ++static_cast<VtermScreen*>(user)->scrolledOff_;
    return 1;
}

void VtermScreen::write(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

TierColor VtermScreen::toTier(const VTermColor& c) const {
    // Tested first because libvterm marks defaults with a flag on top of an ordinary RGB or
    // indexed value.
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_RGB(&c)) {
        if (tier_ != ColorTier::TrueColor) return -3;  // a colour the tier never sends
        return (c.rgb.red << 16) | (c.rgb.green << 8) | c.rgb.blue;
    }
    const int idx = c.indexed.idx;
    if (tier_ == ColorTier::Xterm256) return idx;
    // Bit 8 is brightness and stays; the low three bits are reordered. Index 9, bright red,
    // becomes 8 | 4 = 12.
    if (tier_ == ColorTier::Ansi16 && idx < 16) return (idx & 8) | kPcOfAnsi[idx & 7];
    return -3;
}

SeenCell VtermScreen::cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    SeenCell seen;
    // libvterm reports a cell nobody wrote to as 0.
    seen.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    seen.fg = toTier(c.fg);
    seen.bg = toTier(c.bg);
    return seen;
}

int VtermScreen::cursorRow() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

int VtermScreen::cursorCol() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

}  // namespace grilou::terminal::test
