// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's bytes go through a real terminal emulator; what it shows must
// be the screen model, cell by cell, glyph and colour.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "VtermScreen.h"
#include "console/Cp437.h"
#include "platform/terminal/Renderer.h"

namespace grilou::terminal {
namespace {

using pixels::ColorTier;
using pixels::tierBlack;
using pixels::TierColor;
using pixels::tierColorOfPalette;
using pixels::tierColorOfText;

using test::SeenCell;
using test::VtermScreen;

// For trace messages only. The switch has no default, so a compiler can warn when a new tier is
// left out; the last return serves a value outside the three cases.
const char* tierName(ColorTier t) {
    switch (t) {
    case ColorTier::TrueColor: return "24-bit";
    case ColorTier::Xterm256: return "256";
    case ColorTier::Ansi16: return "16";
    }
    return "?";
}

// The default size is exactly that of the model, so it has no margins. Callers pass a larger size
// to get margins and a smaller one to get the message.
RenderSettings settingsFor(ColorTier tier, int rows = 25, int cols = 80) {
    RenderSettings s;
    s.tier = tier;
    s.terminalRows = rows;
    s.terminalCols = cols;
    return s;
}

// A stage-like text screen: walls, trees, a house in box lines, a message
// line, in light green, with the hero in white at (2, 4) under the cursor.
ScreenModel stage() {
    ScreenModel m;
    // Rows and columns count from 1, and `code` is a CP437 code, not Unicode.
    auto put = [&](int r, int c, std::uint8_t code, std::uint8_t color = 10) { m.textCell(r, c) = Cell{code, color}; };
    for (int c = 1; c <= 80; ++c) {
        put(1, c, 219);
        put(23, c, 219);
    }
    for (int r = 1; r <= 23; ++r) {
        put(r, 1, 219);
        put(r, 80, 219);
    }
    // Rows 4, 7, ... 19 and columns 10, 14, ... 70, so row 22 stays blank between the walls;
    // blanksRecoloured() needs that.
    for (int r = 4; r <= 20; r += 3)
        for (int c = 10; c <= 70; c += 4) put(r, c, 5);
    // The house goes in after the trees because they overlap: its left wall replaces the tree at
    // (10, 30), while those at (10, 34) and (10, 38) stay inside.
    put(8, 30, 218);
    put(8, 40, 191);
    put(12, 30, 192);
    put(12, 40, 217);
    for (int c = 31; c < 40; ++c) {
        put(8, c, 196);
        put(12, c, 196);
    }
    for (int r = 9; r < 12; ++r) {
        put(r, 30, 179);
        put(r, 40, 179);
    }
    // Replaces one cell of the bottom line, so it has to come after the loop that draws that line.
    put(12, 35, 'D');
    const std::string text = "Maison de GRILOU";
    for (std::size_t i = 0; i < text.size(); ++i)
        put(24, static_cast<int>(2 + i), static_cast<std::uint8_t>(text[i]), 15);
    put(2, 4, 2, 15);
    // The cursor has to sit on the hero's cell, since heroMoved() finds the hero by the cursor.
    m.cursorRow = 2;
    m.cursorCol = 4;
    return m;
}

// Works on its own copy, so the caller's model stays as the frame before. The cell left behind
// becomes a blank and the cursor goes along: from stage(), a step of (0, 1) takes the hero from
// (2, 4) to (2, 5). Walls and edges are not checked, so the target must lie on the screen.
ScreenModel heroMoved(ScreenModel m, int dr, int dc) {
    const int r = m.cursorRow, c = m.cursorCol;
    m.textCell(r, c) = Cell{' ', 10};
    m.textCell(r + dr, c + dc) = Cell{2, 15};
    m.cursorRow = r + dr;
    m.cursorCol = c + dc;
    return m;
}

// Pixels count from 0, unlike cells, and nothing is clipped: the caller keeps x0 + w within 320
// and y0 + h within 200.
void fillPixels(ScreenModel& m, int x0, int y0, int w, int h, std::uint8_t index) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) m.pixel(x, y) = index;
}

// The picture screen as the fire spell and the defeat use it: a red bar,
// a picture of many palette colours, and text on the 40-column grid.
ScreenModel picture() {
    ScreenModel m;
    m.mode = DisplayMode::Picture;
    // A terminal cell covers 4 pixels across and 8 down, so y 96 to 103 fills both halves of row
    // 13 and nothing else.
    fillPixels(m, 0, 96, 320, 8, 4);
    // Twelve tiles in each of four rows, with palette indices from 16 to 251. A tile is 12 pixels
    // high, one and a half cells: the first row of tiles ends at y 131, in the middle of terminal
    // row 17, so the two halves of a cell there have different colours.
    for (int i = 0; i < 48; ++i)
        fillPixels(m, 120 + (i % 12) * 16, 120 + (i / 12) * 12, 16, 12, static_cast<std::uint8_t>(16 + i * 5));
    const std::string text = "GRILOU EST MORT....";
    for (std::size_t i = 0; i < text.size(); ++i)
        m.gridCell(3, static_cast<int>(10 + i)) = Cell{static_cast<std::uint8_t>(text[i]), 15};
    m.gridCell(5, 1) = Cell{219, 12};
    m.gridCell(5, 2) = Cell{196, 14};
    // Grid column 40 is the last and lands on terminal columns 79 and 80, so this cell tests the
    // right edge of the doubled grid.
    m.gridCell(5, 40) = Cell{221, 9};
    m.cursorRow = 4;
    m.cursorCol = 1;
    return m;
}

// These four glyphs are told apart only by the colours of their two halves, so the checks compare
// them through halves() and not glyph by glyph. The blank belongs here as two halves of
// background.
bool isBlock(char32_t g) { return g == U' ' || g == U'▀' || g == U'▄' || g == U'█'; }

// The colours of the upper and lower half of a cell as the terminal shows it.
std::pair<TierColor, TierColor> halves(const SeenCell& s) {
    if (s.glyph == U'█') return {s.fg, s.fg};
    if (s.glyph == U'▀') return {s.fg, s.bg};
    if (s.glyph == U'▄') return {s.bg, s.fg};
    // A blank shows its background in both halves. Different cells can thus give the same pair: an
    // upper block in red on black equals a lower block in black on red, and the renderer may send
    // either.
    return {s.bg, s.bg};
}

// Checks that the terminal shows the model in the centred 80x25 area, blanks
// around it, and the cursor where the model has it.
void expectShows(const VtermScreen& vt, const ScreenModel& m, const RenderSettings& s, const std::string& what) {
    SCOPED_TRACE(what + " (" + tierName(s.tier) + ", " + std::to_string(s.terminalCols) + "x" +
                 std::to_string(s.terminalRows) + ")");
    const TierColor black = tierBlack(s.tier);
    // The terminal position, counted from 1, where cell (1, 1) of the model lands.
    const int r0 = originRow(s), c0 = originCol(s);
    int faults = 0;
    // Counts every bad cell but reports only the first five, so a shifted frame does not bury the
    // log in up to 2000 messages. The check on `faults` below still gives the total.
    auto fault = [&](int r, int c, const std::string& msg) {
        if (++faults <= 5) ADD_FAILURE() << "cell " << r << "," << c << ": " << msg;
    };
    // Walks the whole terminal, not just the model, so that stray output in the margins is found.
    // On a terminal of 24 rows, row 25 of the model is never reached and so not compared.
    for (int tr = 1; tr <= s.terminalRows; ++tr)
        for (int tc = 1; tc <= s.terminalCols; ++tc) {
            const SeenCell seen = vt.cell(tr, tc);
            const int r = tr - r0 + 1, c = tc - c0 + 1;
            if (r < 1 || r > 25 || c < 1 || c > 80) {
                // The foreground of a blank cannot be seen, so it is not compared.
                if (seen.glyph != U' ' || seen.bg != black) fault(r, c, "margin not blank on black");
                continue;
            }
            if (m.mode == DisplayMode::Text) {
                const Cell& cell = m.textCell(r, c);
                const char32_t glyph = cp437ToUnicode(cell.code);
                // Code 255 is a no-break space in Unicode but looks the same as a blank, so either
                // may be sent as a plain space, in whatever text colour.
                if (glyph == U' ' || glyph == U'\u00A0') {
                    if (seen.glyph != U' ' || seen.bg != black) fault(r, c, "blank expected");
                } else if (seen.glyph != glyph) {
                    fault(r, c, "glyph U+" + std::to_string(seen.glyph) + " instead of U+" + std::to_string(glyph));
                } else if (seen.fg != tierColorOfText(s.tier, cell.color)) {
                    fault(r, c,
                          "colour " + std::to_string(seen.fg) + " instead of text colour " +
                              std::to_string(cell.color));
                } else if (glyph != U'█' && seen.bg != black) {
                    fault(r, c, "background not black");
                }
                continue;
            }
            // The expected cell comes from pictureCell(), so this part checks how cells are drawn,
            // not how pixels are reduced to them; the PictureCells test covers that.
            const PictureCell pc = pictureCell(m, r, c);
            std::pair<TierColor, TierColor> want;
            if (pc.isText && !isBlock(pc.glyph)) {
                if (seen.glyph != pc.glyph || seen.fg != tierColorOfPalette(s.tier, pc.color) || seen.bg != black)
                    fault(r, c, "picture text glyph or colour");
                continue;
            }
            // A block glyph of the text grid is turned into its two half colours over black, so a
            // full block may also arrive as a blank on a coloured background.
            if (pc.isText) {
                const TierColor fg = tierColorOfPalette(s.tier, pc.color);
                want = halves(SeenCell{pc.glyph, fg, black});
            } else {
                want = {tierColorOfPalette(s.tier, pc.top), tierColorOfPalette(s.tier, pc.bottom)};
            }
            if (!isBlock(seen.glyph) || halves(seen) != want) fault(r, c, "picture blocks");
        }
    EXPECT_EQ(faults, 0);
    // A glyph written past the bottom right corner with wrapping on would push the screen up a
    // line.
    EXPECT_EQ(vt.linesScrolledOff(), 0) << "the terminal scrolled";
    // The cursor counts only in text mode, where it moves with the origin of the centred area. A
    // picture must hide it, wherever the model has it.
    if (m.mode == DisplayMode::Text) {
        EXPECT_TRUE(vt.cursorVisible());
        EXPECT_EQ(vt.cursorRow(), r0 + m.cursorRow - 1);
        EXPECT_EQ(vt.cursorCol(), c0 + m.cursorCol - 1);
    } else {
        EXPECT_FALSE(vt.cursorVisible());
    }
}

constexpr ColorTier kTiers[] = {ColorTier::TrueColor, ColorTier::Xterm256, ColorTier::Ansi16};

// One step from a frame to the next. The frames are functions so that each run builds its own
// models and a null `before` can stand for a first drawing. `empty` holds in all three tiers,
// while `maxBytes` is checked in the 24-bit tier alone.
struct FrameChange {
    const char* name;
    std::function<ScreenModel()> before;  // empty: the frame is drawn from nothing
    std::function<ScreenModel()> after;
    std::size_t maxBytes;  // for the 24-bit tier
    bool empty = false;    // the change must send no bytes at all
};

// Row 23 is the bottom wall: 78 solid blocks change colour while their glyphs stay, and the two
// corners keep the old colour.
ScreenModel recoloured() {
    ScreenModel m = stage();
    for (int c = 2; c < 80; ++c) m.textCell(23, c).color = 14;
    return m;
}

// Cells that differ in the model but look the same on screen: a diff that compared raw cells would
// send bytes here.
ScreenModel blanksRecoloured() {
    ScreenModel m = stage();
    for (int c = 2; c < 80; ++c) m.textCell(22, c).color = 4;  // blanks: nothing to see
    m.textCell(22, 2).code = 0;                                // code 0 also shows as a blank
    m.textCell(22, 3).code = 255;
    return m;
}

ScreenModel allGlyphs() {
    ScreenModel m;
    // Codes run over rows 1, 3, 5 and 7, each in colour code % 16. Code 255 lands at row 7, column
    // 16, in colour 15.
    for (int code = 0; code < 256; ++code)
        m.textCell(1 + code / 80 * 2, 1 + code % 80) =
            Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code % 16)};
    m.cursorRow = 25;
    m.cursorCol = 80;
    return m;
}

ScreenModel edges() {
    ScreenModel m = stage();
    // The last column of one row and the first of the next: after a glyph in column 80 a terminal
    // may hold back its wrap, so a wrong guess about the cursor misplaces the Y.
    m.textCell(5, 80) = Cell{'X', 12};
    m.textCell(6, 1) = Cell{'Y', 13};
    m.textCell(25, 79) = Cell{'Z', 11};
    m.textCell(25, 80) = Cell{3, 4};
    m.cursorRow = 25;
    m.cursorCol = 80;
    return m;
}

// The cursor is hidden in picture mode, so its move alone must send nothing.
ScreenModel pictureCursorMoved() {
    ScreenModel m = picture();
    m.cursorRow = 20;
    m.cursorCol = 33;
    return m;
}

// Paints index 0 over the bar of picture(); the rectangle must stay the same as the one there.
ScreenModel pictureBarGone() {
    ScreenModel m = picture();
    fillPixels(m, 0, 96, 320, 8, 0);
    return m;
}

// The steps left and up are the steps right and down with their two frames swapped. The last rows
// change mode both ways, so a diff has to cope with a previous frame of the other kind.
const FrameChange kChanges[] = {
    {"nothing changed", stage, stage, 0, true},
    {"blanks change colour only", stage, blanksRecoloured, 0, true},
    {"hero steps right", stage, [] { return heroMoved(stage(), 0, 1); }, 9},
    {"hero steps down", stage, [] { return heroMoved(stage(), 1, 0); }, 9},
    {"hero steps left", [] { return heroMoved(stage(), 0, 1); }, stage, 9},
    {"hero steps up", [] { return heroMoved(stage(), 1, 0); }, stage, 9},
    {"full redraw of a stage", nullptr, stage, 6000},
    {"a row changes colour", stage, recoloured, 600},
    {"every glyph in every colour", nullptr, allGlyphs, 24000},
    {"cells in the last column and row", stage, edges, 200},
    {"text to picture", stage, picture, 24000},
    {"picture drawn from nothing", nullptr, picture, 24000},
    {"picture cursor moves (hidden)", picture, pictureCursorMoved, 0, true},
    {"picture bar cleared", picture, pictureBarGone, 3000},
    {"picture back to text", picture, stage, 8000},
};

TEST(TerminalRenderer, FrameChangesShowTheModel) {
    for (const FrameChange& change : kChanges)
        for (ColorTier tier : kTiers)
            for (auto [rows, cols] : {std::pair{25, 80}, std::pair{30, 100}}) {
                const RenderSettings s = settingsFor(tier, rows, cols);
                SCOPED_TRACE(std::string(change.name) + ", " + tierName(tier) + ", " + std::to_string(cols) + "x" +
                             std::to_string(rows));
                // A new emulator for each run, so nothing on its screen comes from an earlier
                // change.
                VtermScreen vt(rows, cols, tier);
                const ScreenModel after = change.after();
                std::string bytes;
                if (change.before) {
                    const ScreenModel before = change.before();
                    // The frame before is drawn and checked first: the diff is only right on a
                    // terminal that shows it exactly, and a fault here is then not blamed on the
                    // diff.
                    vt.write(renderFrame(nullptr, before, s));
                    expectShows(vt, before, s, "before");
                    bytes = renderFrame(&before, after, s);
                } else {
                    bytes = renderFrame(nullptr, after, s);
                }
                vt.write(bytes);
                expectShows(vt, after, s, "after");
                if (change.empty) {
                    EXPECT_EQ(bytes.size(), 0u);
                }
                if (tier == ColorTier::TrueColor) {
                    EXPECT_LE(bytes.size(), change.maxBytes);
                }
            }
}

TEST(TerminalRenderer, FullRedrawStartsFromAnyTerminalState) {
    for (ColorTier tier : kTiers) {
        // Two spare rows and three spare columns, so the junk can also lie in margins, one pair of
        // which cannot be even.
        const RenderSettings s = settingsFor(tier, 27, 83);
        VtermScreen vt(27, 83, tier);
        // Leaves bold, underlined red on blue switched on, text on the screen, the cursor hidden
        // and away from home, and automatic wrap off. A full redraw may count on none of these
        // being at their defaults.
        vt.write("\x1b[1;4;31;44mjunk everywhere\x1b[?25l\x1b[10;70Hmore junk\x1b[5;5H\x1b[?7l");
        const ScreenModel m = stage();
        vt.write(renderFrame(nullptr, m, s));
        expectShows(vt, m, s, "after junk");
    }
}

// Long chains of random frames, each drawn as a diff of the one before, on
// terminals with and without automatic wrap and with odd margins.
TEST(TerminalRenderer, RandomFrameChainsStayExact) {
    struct Terminal {
        int rows, cols;
        bool autowrap;
    };
    for (ColorTier tier : kTiers)
        for (auto [rows, cols, autowrap] :
             {Terminal{25, 80, true}, Terminal{25, 80, false}, Terminal{26, 81, true}, Terminal{31, 97, false}}) {
            const RenderSettings s = settingsFor(tier, rows, cols);
            VtermScreen vt(rows, cols, tier);
            if (!autowrap) vt.write("\x1b[?7l");
            // A fixed seed repeats a failing chain with the same compiler and library. It leaves
            // out the tier, so the three tiers get the same frames, and adds the wrap flag, so the
            // two 80x25 terminals get different ones: 3235 with wrap, 3234 without.
            std::mt19937 rng(1234u + static_cast<unsigned>(rows * cols) + (autowrap ? 1u : 0u));
            auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
            ScreenModel m = stage();
            vt.write(renderFrame(nullptr, m, s));
            for (int frame = 0; frame < 100; ++frame) {
                ScreenModel next = m;
                // One frame in twenty switches the mode and changes no cells.
                const int action = pick(0, 19);
                if (action == 0) {
                    next.mode = next.mode == DisplayMode::Text ? DisplayMode::Picture : DisplayMode::Text;
                } else if (next.mode == DisplayMode::Text) {
                    // Actions 1 to 9 change at most 4 cells, the others up to 60, so both sparse
                    // and dense diffs occur. About half of the new cells are blanks, which keeps
                    // erasing in play.
                    for (int k = pick(0, action < 10 ? 4 : 60); k > 0; --k)
                        next.textCell(pick(1, 25), pick(1, 80)) =
                            Cell{static_cast<std::uint8_t>(pick(0, 1) ? pick(0, 255) : ' '),
                                 static_cast<std::uint8_t>(pick(0, 15))};
                } else {
                    // The limits keep the rectangle on the picture, as fillPixels() does not clip:
                    // 300 + 20 = 320 and 180 + 20 = 200.
                    for (int k = pick(0, 6); k > 0; --k)
                        fillPixels(next, pick(0, 300), pick(0, 180), pick(1, 20), pick(1, 20),
                                   static_cast<std::uint8_t>(pick(0, 255)));
                    if (pick(0, 2) == 0)
                        next.gridCell(pick(1, 25), pick(1, 40)) =
                            Cell{static_cast<std::uint8_t>(pick(0, 3) ? pick(0, 255) : ' '),
                                 static_cast<std::uint8_t>(pick(0, 15))};
                }
                if (pick(0, 2) == 0) {
                    next.cursorRow = pick(1, 25);
                    next.cursorCol = pick(1, next.mode == DisplayMode::Text ? 80 : 40);
                }
                vt.write(renderFrame(&m, next, s));
                // The next diff starts from this frame, so a wrong cell stays on the emulator
                // until something redraws it.
                m = next;
                expectShows(vt, m, s, "frame " + std::to_string(frame) + (autowrap ? " wrap" : " nowrap"));
                // Stops at the first bad frame, since the later ones would mostly repeat its
                // fault.
                if (HasFailure()) return;
            }
        }
}

TEST(TerminalRenderer, TooSmallTerminalShowsAMessageAndNothingElse) {
    const ScreenModel m = stage();
    for (auto [rows, cols] : {std::pair{23, 80}, std::pair{25, 79}, std::pair{10, 30}, std::pair{2, 12}}) {
        const RenderSettings s = settingsFor(ColorTier::TrueColor, rows, cols);
        VtermScreen vt(rows, cols, s.tier);
        vt.write(renderFrame(nullptr, m, s));
        std::u32string firstRow;
        for (int c = 1; c <= cols; ++c) firstRow += vt.cell(1, c).glyph;
        const std::u32string want = U"Agrandissez le terminal";
        // The message has 23 characters and is cut at the right edge: with 12 columns only
        // "Agrandissez " is expected.
        EXPECT_EQ(firstRow.substr(0, want.size()), want.substr(0, static_cast<std::size_t>(cols)));

        EXPECT_EQ(vt.linesScrolledOff(), 0);
        // The message already stands there, so a change in the game behind it sends nothing.
        EXPECT_TRUE(renderFrame(&m, heroMoved(m, 0, 1), s).empty());
    }
}

std::u32string terminalRow(const VtermScreen& vt, int row, int cols) {
    std::u32string text;
    for (int c = 1; c <= cols; ++c) text += vt.cell(row, c).glyph;
    // For a row of blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return text.substr(0, text.find_last_not_of(U' ') + 1);
}

// An 80x24 terminal plays the game, whose row 25 stays empty in play: rows
// 1-24 are shown. Something on row 25 brings the message asking for 25 rows;
// once row 25 is empty again the screen comes back whole.
TEST(TerminalRenderer, EightyByTwentyFourShowsRowsOneToTwentyFour) {
    const RenderSettings s = settingsFor(ColorTier::TrueColor, 24, 80);
    VtermScreen vt(24, 80, s.tier);
    const ScreenModel first = stage();
    vt.write(renderFrame(nullptr, first, s));
    expectShows(vt, first, s, "first frame");
    const ScreenModel walked = heroMoved(first, 1, 0);
    vt.write(renderFrame(&first, walked, s));
    expectShows(vt, walked, s, "hero moved");

    ScreenModel lastRow = walked;
    lastRow.textCell(25, 40) = Cell{'x', 7};
    EXPECT_TRUE(terminalTooSmall(s, lastRow));
    // The frame before was shown in full, so the change to the message has to come out of a diff
    // too.
    vt.write(renderFrame(&walked, lastRow, s));
    EXPECT_EQ(terminalRow(vt, 1, 80), U"Agrandissez le terminal");
    EXPECT_EQ(terminalRow(vt, 2, 80), U"à 80x25 au moins");
    EXPECT_EQ(terminalRow(vt, 3, 80), U"(il fait 80x24)");
    EXPECT_TRUE(renderFrame(&lastRow, heroMoved(lastRow, 0, 1), s).empty());
    // The two models differ only in row 25, which this terminal cannot show, yet the message has
    // overwritten the screen: a plain diff of cells would leave it there.
    vt.write(renderFrame(&lastRow, walked, s));
    expectShows(vt, walked, s, "row 25 empty again");
    EXPECT_EQ(vt.linesScrolledOff(), 0);

    ScreenModel pictureScreen = picture();
    // The lowest tile of picture() ends at y 167, well above row 25, which starts at y 192.
    EXPECT_FALSE(terminalTooSmall(s, pictureScreen));
    vt.write(renderFrame(&walked, pictureScreen, s));
    expectShows(vt, pictureScreen, s, "picture");
    // Only the lower half of the cell at row 25, column 1, and that is enough to need the row.
    fillPixels(pictureScreen, 0, 196, 4, 4, 4);  // a red block at the bottom
    EXPECT_TRUE(terminalTooSmall(s, pictureScreen));

    // Narrower than 80 columns: 24 rows are asked for while row 25 is empty.
    const RenderSettings narrow = settingsFor(ColorTier::TrueColor, 24, 79);
    VtermScreen small(24, 79, narrow.tier);
    small.write(renderFrame(nullptr, first, narrow));
    EXPECT_EQ(terminalRow(small, 2, 79), U"à 80x24 au moins");
}

// How a 4x4 block of the picture is reduced to one colour, and how glyphs of
// the 40-column grid fill their two terminal columns.
TEST(TerminalRenderer, PictureCells) {
    ScreenModel m;
    m.mode = DisplayMode::Picture;
    fillPixels(m, 0, 0, 4, 4, 9);
    fillPixels(m, 0, 4, 4, 4, 2);
    fillPixels(m, 4, 4, 4, 4, 7);
    // The odd pixel is the top left one of its block, so taking the first pixel would give 1; the
    // 15 others make it 7.
    m.pixel(4, 4) = 1;  // one odd pixel does not colour the block
    fillPixels(m, 8, 0, 2, 4, 3);
    fillPixels(m, 10, 0, 2, 4, 5);  // half and half: the first seen
    const auto a = pictureCell(m, 1, 1), b = pictureCell(m, 1, 2), c = pictureCell(m, 1, 3);
    EXPECT_FALSE(a.isText);
    EXPECT_EQ(a.top, 9);
    EXPECT_EQ(a.bottom, 2);
    EXPECT_EQ(b.bottom, 7);
    EXPECT_EQ(c.top, 3);

    struct Case {
        std::uint8_t code;
        char32_t left, right;
    };
    // The right column carries on what the glyph does at its right edge: a line goes on, single or
    // double as in the glyph, and a letter or a right-hand corner is followed by a blank. The half
    // blocks 221 and 222 become one full column and one blank.
    const Case cases[] = {
        {'A', U'A', U' '}, {219, U'█', U'█'}, {220, U'▄', U'▄'}, {221, U'█', U' '},
        {222, U' ', U'█'}, {196, U'─', U'─'}, {218, U'┌', U'─'}, {191, U'┐', U' '},
        {201, U'╔', U'═'}, {214, U'╓', U'─'}, {177, U'▒', U'▒'},
    };
    for (const Case& k : cases) {
        m.gridCell(2, 7) = Cell{k.code, 12};
        // Grid column 7 covers terminal columns 2 * 7 - 1 = 13 and 2 * 7 = 14.
        const auto left = pictureCell(m, 2, 13), right = pictureCell(m, 2, 14);
        EXPECT_TRUE(left.isText && right.isText) << int(k.code);
        EXPECT_EQ(left.glyph, k.left) << int(k.code);
        EXPECT_EQ(right.glyph, k.right) << int(k.code);
        EXPECT_EQ(left.color, 12);
    }
}

}  // namespace
}  // namespace grilou::terminal
