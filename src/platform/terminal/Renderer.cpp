// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/Renderer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/Cp437.h"
#include "platform/lang/Messages.h"

namespace grilou::terminal {
namespace {

using pixels::ColorTier;
using pixels::Rgb;
using pixels::tierBlack;
using pixels::TierColor;
using pixels::tierColorOfPalette;
using pixels::tierColorOfText;
using pixels::vgaPalette;

constexpr char32_t kBlank = U' ';
constexpr char32_t kUpperHalf = U'\u2580';
constexpr char32_t kLowerHalf = U'\u2584';
constexpr char32_t kFullBlock = U'\u2588';
constexpr char32_t kLeftHalf = U'\u258C';
constexpr char32_t kRightHalf = U'\u2590';
constexpr char32_t kLineSingle = U'\u2500';  // ─
constexpr char32_t kLineDouble = U'\u2550';  // ═

// A colour that does not matter for a cell (the foreground of a blank, the
// background of a full block), and the pen before anything is known of it.
constexpr TierColor kAny = -1;
constexpr TierColor kUnknown = -2;

// Text colour 15: the pen the terminal is left with between frames.
constexpr int kRestingForeground = 15;

// Above this many bytes a frame hides the cursor while it draws, so that the
// cursor is not seen running across the screen.
constexpr std::size_t kHideCursorAbove = 96;

// What one terminal cell shows. Cells that look the same compare equal:
// blanks ignore their foreground, full blocks their background, and a lower
// half block is kept as an upper half block with the colours swapped.
struct Shown {
    char32_t glyph = kBlank;
    TierColor fg = kAny;
    TierColor bg = kAny;
    bool pixels = false;  // picture blocks, which may be drawn either way up
    bool operator==(const Shown&) const = default;
};

Shown shown(char32_t glyph, TierColor fg, TierColor bg) {
    if (glyph == U'\u00A0') glyph = kBlank;
    if (glyph == kBlank) fg = kAny;
    if (glyph == kFullBlock) bg = kAny;
    return Shown{glyph, fg, bg};
}

// On the picture screen the half blocks are pixels, not text: a lower half is
// the upper half with the colours swapped, and one colour over the same
// colour is a plain blank of that background.
Shown shownPixels(char32_t glyph, TierColor fg, TierColor bg) {
    if (glyph == kLowerHalf) {
        glyph = kUpperHalf;
        std::swap(fg, bg);
    }
    if (glyph == kUpperHalf && fg == bg) glyph = kBlank;
    Shown out = shown(glyph, fg, bg);
    out.pixels = true;
    return out;
}

using Image = std::array<Shown, kTextRows * kTextCols>;

bool blankCode(std::uint8_t code) { return code == 0 || code == ' ' || code == 255; }

// The right-hand terminal column of a glyph written on the 40-column grid of
// the picture screen: blocks and shades are drawn twice, half blocks fill
// their own side, and box lines with an arm to the right carry it on.
char32_t rightHalfOf(char32_t glyph) {
    switch (glyph) {
    case kFullBlock:
    case kUpperHalf:
    case kLowerHalf:
    case U'\u2591':
    case U'\u2592':
    case U'\u2593':  // ░ ▒ ▓
        return glyph;
    case kLeftHalf: return kBlank;
    case kRightHalf: return kFullBlock;
    // ─ ┌ └ ├ ┬ ┴ ┼ and the double-vertical ones with a single arm right
    case U'─':
    case U'┌':
    case U'└':
    case U'├':
    case U'┬':
    case U'┴':
    case U'┼':
    case U'╓':
    case U'╙':
    case U'╟':
    case U'╥':
    case U'╨':
    case U'╫': return kLineSingle;
    case U'═':
    case U'╔':
    case U'╚':
    case U'╠':
    case U'╦':
    case U'╩':
    case U'╬':
    case U'╒':
    case U'╘':
    case U'╞':
    case U'╤':
    case U'╧':
    case U'╪': return kLineDouble;
    default: return kBlank;
    }
}

char32_t leftHalfOf(char32_t glyph) {
    if (glyph == kLeftHalf) return kFullBlock;
    if (glyph == kRightHalf) return kBlank;
    return glyph;
}

// The palette index seen most in a 4x4 block of pixels (the first one met
// when two are seen as often).
std::uint8_t blockColor(const ScreenModel& m, int x0, int y0) {
    std::array<std::uint8_t, 16> px{};
    bool uniform = true;
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
            const auto at = static_cast<std::size_t>(dy * 4 + dx);
            px[at] = m.pixel(x0 + dx, y0 + dy);
            uniform = uniform && px[at] == px[0];
        }
    if (uniform) return px[0];
    std::uint8_t best = px[0];
    int bestCount = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const int count = static_cast<int>(std::count(px.begin(), px.end(), px[i]));
        if (count > bestCount) {
            best = px[i];
            bestCount = count;
        }
    }
    return best;
}

Image imageOf(const ScreenModel& m, ColorTier tier) {
    Image image;
    const TierColor black = tierBlack(tier);
    for (int r = 1; r <= kTextRows; ++r)
        for (int c = 1; c <= kTextCols; ++c) {
            Shown& out = image[static_cast<std::size_t>((r - 1) * kTextCols + (c - 1))];
            if (m.mode == DisplayMode::Text) {
                const Cell& cell = m.textCell(r, c);
                out = blankCode(cell.code) ? shown(kBlank, kAny, black)
                                           : shown(cp437ToUnicode(cell.code), tierColorOfText(tier, cell.color), black);
            } else {
                const PictureCell pc = pictureCell(m, r, c);
                out = pc.isText ? shownPixels(pc.glyph, tierColorOfPalette(tier, pc.color), black)
                                : shownPixels(kUpperHalf, tierColorOfPalette(tier, pc.top),
                                              tierColorOfPalette(tier, pc.bottom));
            }
        }
    return image;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : 3; }

// A cursor movement by n in the direction of the final byte: "ESC [ A" for
// one, "ESC [ n A" for more.
std::string csiMove(int n, char final) {
    std::string s = "\x1b[";
    if (n != 1) appendNumber(s, n);
    s += final;
    return s;
}

// The 16-colour tier names colours in ANSI order (black, red, green, yellow,
// blue, magenta, cyan, white); the PC orders them black, blue, green, cyan,
// red, magenta, brown, grey.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

void appendColor(std::string& out, ColorTier tier, TierColor color, bool background) {
    switch (tier) {
    case ColorTier::TrueColor:
        out += background ? "48;2;" : "38;2;";
        appendNumber(out, (color >> 16) & 255);
        out += ';';
        appendNumber(out, (color >> 8) & 255);
        out += ';';
        appendNumber(out, color & 255);
        return;
    case ColorTier::Xterm256:
        out += background ? "48;5;" : "38;5;";
        appendNumber(out, color);
        return;
    case ColorTier::Ansi16:
        appendNumber(out, (color < 8 ? (background ? 40 : 30) : (background ? 100 : 90)) + kAnsiOfPc[color & 7]);
        return;
    }
}

class Emitter {
public:
    Emitter(const RenderSettings& s, const Image& want) : s_(s), want_(want) {}

    std::string out;

    void assumeState(int row, int col, TierColor fg, TierColor bg) {
        row_ = row;
        col_ = col;
        known_ = true;
        wrapPending_ = false;
        fg_ = fg;
        bg_ = bg;
    }

    // Sets the pen from nothing known: attributes reset, then the colours.
    void resetPen(TierColor fg, TierColor bg) {
        out += "\x1b[0;";
        appendColor(out, s_.tier, fg, false);
        out += ';';
        appendColor(out, s_.tier, bg, true);
        out += 'm';
        fg_ = fg;
        bg_ = bg;
    }

    void forgetPosition() { known_ = false; }

    void setPen(TierColor fg, TierColor bg) { out += sgr(fg, bg); }

    // Moves the cursor to a terminal cell by the shortest of the ways below.
    void moveTo(int row, int col) {
        if (known_ && !wrapPending_ && row == row_ && col == col_) return;
        std::string best = absoluteMove(row, col);
        if (known_) {
            const int dr = row - row_;
            // From column 1 of the target row: carriage return, then down by
            // line feeds (never at the bottom, so they never scroll) or up.
            std::string fromLeft = "\r";
            if (dr > 0) fromLeft += dr <= 3 ? std::string(static_cast<std::size_t>(dr), '\n') : csiMove(dr, 'B');
            else if (dr < 0) fromLeft += csiMove(-dr, 'A');
            if (col > 1) fromLeft += csiMove(col - 1, 'C');
            keepShorter(best, fromLeft);

            // After the last column the cursor may wait to wrap; only a
            // carriage return or an absolute move is sure then.
            if (!wrapPending_) {
                std::string relative;
                if (dr < 0) relative = csiMove(-dr, 'A');
                if (dr > 0) relative = csiMove(dr, 'B');
                const int dc = col - col_;
                if (dc < 0) relative += -dc <= 3 ? std::string(static_cast<std::size_t>(-dc), '\b') : csiMove(-dc, 'D');
                if (dc > 0) relative += dr == 0 ? rightOnRow(col) : csiMove(dc, 'C');
                keepShorter(best, relative);
            }
        }
        out += best;
        row_ = row;
        col_ = col;
        known_ = true;
        wrapPending_ = false;
    }

    // Writes one cell at the cursor.
    void put(const Shown& cell) {
        const Choice c = cheapest(cell);
        out += sgr(c.fg, c.bg);
        appendUtf8(out, c.glyph);
        advance();
    }

private:
    struct Choice {
        char32_t glyph;
        TierColor fg, bg;
        std::size_t cost;
    };

    std::string sgr(TierColor fg, TierColor bg) {
        const bool setFg = fg != kAny && fg != fg_;
        const bool setBg = bg != kAny && bg != bg_;
        if (!setFg && !setBg) return {};
        std::string s = "\x1b[";
        if (setFg) appendColor(s, s_.tier, fg, false);
        if (setFg && setBg) s += ';';
        if (setBg) appendColor(s, s_.tier, bg, true);
        s += 'm';
        if (setFg) fg_ = fg;
        if (setBg) bg_ = bg;
        return s;
    }

    std::size_t sgrCost(TierColor fg, TierColor bg) const {
        const bool setFg = fg != kAny && fg != fg_;
        const bool setBg = bg != kAny && bg != bg_;
        if (!setFg && !setBg) return 0;
        std::string s;
        if (setFg) appendColor(s, s_.tier, fg, false);
        if (setBg) appendColor(s, s_.tier, bg, true);
        return s.size() + 3 + (setFg && setBg ? 1 : 0);
    }

    // The ways of writing a cell: as it is; a two-colour half block the
    // other way up; a solid colour of the picture as a blank on that
    // background or a full block in that foreground.
    Choice cheapest(const Shown& cell) const {
        Choice best{cell.glyph, cell.fg, cell.bg, sgrCost(cell.fg, cell.bg) + utf8Length(cell.glyph)};
        auto consider = [&](char32_t glyph, TierColor fg, TierColor bg) {
            const std::size_t cost = sgrCost(fg, bg) + utf8Length(glyph);
            if (cost < best.cost) best = Choice{glyph, fg, bg, cost};
        };
        if (!cell.pixels) return best;
        if (cell.glyph == kUpperHalf) consider(kLowerHalf, cell.bg, cell.fg);
        if (cell.glyph == kBlank && cell.bg != tierBlack(s_.tier)) consider(kFullBlock, cell.bg, kAny);
        return best;
    }

    void advance() {
        if (col_ >= s_.terminalCols) {
            wrapPending_ = true;
        } else {
            ++col_;
        }
    }

    // Moving right along the row: either a cursor-forward sequence, or
    // writing the unchanged cells in between again when the pen already
    // suits them and that is shorter.
    std::string rightOnRow(int col) const {
        std::string move = csiMove(col - col_, 'C');
        const int r0 = originRow(s_), c0 = originCol(s_);
        std::string again;
        for (int c = col_; c < col; ++c) {
            const int ar = row_ - r0, ac = c - c0;
            if (ar < 0 || ar >= kTextRows || ac < 0 || ac >= kTextCols) return move;
            const Shown& cell = want_[static_cast<std::size_t>(ar * kTextCols + ac)];
            const Choice ch = cheapest(cell);
            if (sgrCost(ch.fg, ch.bg) != 0) return move;
            appendUtf8(again, ch.glyph);
            if (again.size() >= move.size()) return move;
        }
        return again;
    }

    std::string absoluteMove(int row, int col) const {
        std::string s = "\x1b[";
        if (row != 1 || col != 1) appendNumber(s, row);
        if (col != 1) {
            s += ';';
            appendNumber(s, col);
        }
        s += 'H';
        return s;
    }

    static void keepShorter(std::string& best, std::string& candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    }

    const RenderSettings& s_;
    const Image& want_;
    int row_ = 1, col_ = 1;
    bool known_ = false;
    bool wrapPending_ = false;
    TierColor fg_ = kUnknown, bg_ = kUnknown;
};

// The rows of the screen the terminal has room for.
int shownRows(const RenderSettings& s) { return std::min(kTextRows, s.terminalRows); }

bool cursorShown(const ScreenModel& m, const RenderSettings& s) {
    return s.cursorVisible && m.mode == DisplayMode::Text;
}

// Where the cursor rests between frames. The picture screen hides it, so it
// waits at the top-left corner and moving it there costs nothing.
void cursorCell(const ScreenModel& m, const RenderSettings& s, int& row, int& col) {
    row = originRow(s);
    col = originCol(s);
    if (m.mode != DisplayMode::Text) return;
    row += std::clamp(m.cursorRow, 1, shownRows(s)) - 1;
    col += std::clamp(m.cursorCol, 1, kTextCols) - 1;
}

// Cuts a line of text to at most `cols` characters (UTF-8 aware).
std::string fitColumns(std::string_view text, int cols) {
    std::string out;
    int n = 0;
    for (char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b & 0xC0) != 0x80) {
            if (n == cols) break;
            ++n;
        }
        out += byte;
    }
    return out;
}

std::string tooSmallMessage(const RenderSettings& s, const ScreenModel& m) {
    // 24 rows are enough while row 25 is empty.
    const Messages& messages = s.messages ? *s.messages : Messages::french();
    std::string rows;
    appendNumber(rows, lastRowShows(m) ? kTextRows : kTextRows - 1);
    std::string columns;
    appendNumber(columns, s.terminalCols);
    std::string terminalRows;
    appendNumber(terminalRows, s.terminalRows);
    const std::string lines[] = {messages.said("Agrandissez le terminal"), messages.said("à 80x{} au moins", {rows}),
                                 messages.said("(il fait {}x{})", {columns, terminalRows})};
    std::string out = "\x1b[?25l\x1b[0m\x1b[2J";
    int row = 1;
    for (const std::string& line : lines) {
        if (row > s.terminalRows || s.terminalCols < 1) break;
        out += "\x1b[";
        appendNumber(out, row);
        out += 'H';
        out += fitColumns(line, s.terminalCols);
        ++row;
    }
    return out;
}

}  // namespace

bool lastRowShows(const ScreenModel& m) {
    const auto black = [](std::uint8_t index) { return vgaPalette()[index] == Rgb{}; };
    for (int c = 1; c <= kTextCols; ++c) {
        if (m.mode == DisplayMode::Text) {
            if (!blankCode(m.textCell(kTextRows, c).code)) return true;
            continue;
        }
        const PictureCell pc = pictureCell(m, kTextRows, c);
        if (pc.isText ? pc.glyph != kBlank : !black(pc.top) || !black(pc.bottom)) return true;
    }
    return false;
}

bool terminalTooSmall(const RenderSettings& s, const ScreenModel& m) {
    if (s.terminalCols < kTextCols || s.terminalRows < kTextRows - 1) return true;
    return s.terminalRows < kTextRows && lastRowShows(m);
}

int originRow(const RenderSettings& s) { return std::max(0, (s.terminalRows - kTextRows) / 2) + 1; }
int originCol(const RenderSettings& s) { return std::max(0, (s.terminalCols - kTextCols) / 2) + 1; }

PictureCell pictureCell(const ScreenModel& m, int row, int col) {
    PictureCell pc;
    const Cell& grid = m.gridCell(row, (col + 1) / 2);
    if (!blankCode(grid.code)) {
        const char32_t glyph = cp437ToUnicode(grid.code);
        pc.isText = true;
        pc.glyph = col % 2 == 1 ? leftHalfOf(glyph) : rightHalfOf(glyph);
        pc.color = grid.color;
        return pc;
    }
    const int x0 = (col - 1) * 4, y0 = (row - 1) * 8;
    pc.top = blockColor(m, x0, y0);
    pc.bottom = blockColor(m, x0, y0 + 4);
    return pc;
}

std::string renderFrame(const ScreenModel* previous, const ScreenModel& next, const RenderSettings& settings) {
    if (terminalTooSmall(settings, next)) {
        // The message already shown still says what is needed.
        if (previous && terminalTooSmall(settings, *previous) && lastRowShows(*previous) == lastRowShows(next))
            return {};
        return tooSmallMessage(settings, next);
    }
    // The terminal showed the message: nothing of the screen is there.
    if (previous && terminalTooSmall(settings, *previous)) previous = nullptr;

    const TierColor black = tierBlack(settings.tier);
    const TierColor resting = tierColorOfText(settings.tier, kRestingForeground);
    const Image want = imageOf(next, settings.tier);
    Image have;
    Emitter e(settings, want);
    std::string start;
    bool cursorOn = false;
    const int r0 = originRow(settings), c0 = originCol(settings);
    const int cells = shownRows(settings) * kTextCols;
    int first = 0;  // the cell the scan of the changes starts from
    if (previous) {
        have = imageOf(*previous, settings.tier);
        int row = 0, col = 0;
        cursorCell(*previous, settings, row, col);
        e.assumeState(row, col, resting, black);
        cursorOn = cursorShown(*previous, settings);
        // From the cursor on, round to it again: a step writes the cell the
        // hero leaves where the cursor already is, whichever way he goes.
        const int at = (row - r0) * kTextCols + (col - c0);
        if (col >= c0 && col - c0 < kTextCols && at >= 0 && at < cells) first = at;
    } else {
        // From any state: cursor hidden, pen reset, the whole terminal
        // cleared to black (the erase takes the pen's background).
        have.fill(shown(kBlank, kAny, black));
        start = "\x1b[?25l";
        e.resetPen(resting, black);
        e.out += "\x1b[2J";
        e.forgetPosition();
    }

    for (int k = 0; k < cells; ++k) {
        const int i = (first + k) % cells;
        const auto cell = static_cast<std::size_t>(i);
        if (want[cell] == have[cell]) continue;
        e.moveTo(r0 + i / kTextCols, c0 + i % kTextCols);
        e.put(want[cell]);
    }
    int row = 0, col = 0;
    cursorCell(next, settings, row, col);
    e.moveTo(row, col);
    e.setPen(resting, black);

    std::string out = std::move(start);
    if (cursorOn && e.out.size() > kHideCursorAbove) {
        out += "\x1b[?25l";
        cursorOn = false;
    }
    out += e.out;
    const bool wantOn = cursorShown(next, settings);
    if (wantOn && !cursorOn) out += "\x1b[?25h";
    if (!wantOn && cursorOn) out += "\x1b[?25l";
    return out;
}

}  // namespace grilou::terminal
