// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptReport.h"

#include <cstdio>

#include "console/Cp437.h"
#include "console/NumberForm.h"
#include "console/ScreenModel.h"
#include "game/GameState.h"

namespace grilou {

namespace {

// Turns the screen and the game state into text answers, each built whole in one string from a
// const reference, so that a report changes nothing it reads. The two screen reports share one
// path: the display mode picks the grid, rows walks it from row 1 and column 1, and a small lambda
// turns each cell into text. The state report gives one name and value per line, with its texts
// quoted so that a line break inside one cannot split the line. The pixel report reduces the
// picture to a count and a bounding box.
std::string glyph(std::uint8_t code) { return code == 0 || code == 32 ? " " : cp437ToUtf8(code); }

// Indices passed to cellAt start at 1, and each row ends with a line feed, the last one too. A
// cell may add several bytes, as a UTF-8 glyph does, so a line's length in bytes is not its column
// count.
template <typename CellAt> std::string rows(int rowCount, int colCount, CellAt cellAt) {
    std::string out;
    for (int r = 1; r <= rowCount; ++r) {
        for (int c = 1; c <= colCount; ++c) out += cellAt(r, c);
        out += '\n';
    }
    return out;
}

}  // namespace

std::string reportScreen(const ScreenModel& screen) {
    if (screen.mode == DisplayMode::Picture)
        return "screen picture\n" +
               rows(kGridRows, kGridCols, [&](int r, int c) { return glyph(screen.gridCell(r, c).code); }) +
               "end screen\n";
    return "screen text\n" +
           rows(kTextRows, kTextCols, [&](int r, int c) { return glyph(screen.textCell(r, c).code); }) + "end screen\n";
}

// In picture mode (c + 1) / 2 rounds down, so columns 1 and 2 both read grid cell 1, and columns
// 79 and 80 both read cell 40.
std::string reportColors(const ScreenModel& screen) {
    static const char* hex = "0123456789abcdef";
    // The mask keeps the index inside the sixteen digits: colour 17, for one, is written as 1.
    auto digit = [](int color) { return std::string(1, hex[color & 15]); };
    // The picture screen's 40-column grid: each of its cells covers two of
    // the 80 columns, so its colour is written twice (and `cell` reads it so).
    if (screen.mode == DisplayMode::Picture)
        return "colors\n" +
               rows(kGridRows, kTextCols, [&](int r, int c) { return digit(screen.gridCell(r, (c + 1) / 2).color); }) +
               "end colors\n";
    return "colors\n" + rows(kTextRows, kTextCols, [&](int r, int c) { return digit(screen.textCell(r, c).color); }) +
           "end colors\n";
}

std::string quoteText(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        // Without the unsigned cast, a signed char holding 0xE9 would widen to a negative int and
        // print as ffffffe9 instead of e9.
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte > 126 || ch == '"' || ch == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string reportState(const GameState& s) {
    std::string out = "state\n";
    auto number = [&](const char* name, float value) { out += std::string(name) + " " + shortestNumber(value) + "\n"; };
    auto text = [&](const char* name, const std::string& value) {
        out += std::string(name) + " " + quoteText(value) + "\n";
    };
    number("heroRow", s.heroRow);
    number("heroCol", s.heroCol);
    number("stage", s.stage);
    number("attack", s.attack);
    number("defense", s.defense);
    number("level", s.level);
    number("money", s.money);
    number("potions", s.potions);
    number("ethers", s.ethers);
    text("firstWeaponOwned", s.firstWeaponOwned);
    text("bowOwned", s.bowOwned);
    text("swordOwned", s.swordOwned);
    text("fireMagicOwned", s.fireMagicOwned);
    number("monsterColor", s.monsterColor);
    number("monsterGlyph", s.monsterGlyph);
    text("monsterShot", s.monsterShot);
    number("monsterStrength", s.monsterStrength);
    number("battleOutcome", s.battleOutcome);
    text("lastKey", s.lastKey);
    number("menuChoice", s.menuChoice);
    // Goes through std::to_string because the number lambda would first convert it to float.
    out += "midiLoaded " + std::to_string(s.midiLoaded) + "\n";
    number("midiStartTime", s.midiStartTime);
    return out + "end state\n";
}

std::string reportPixels(const ScreenModel& screen) {
    // The box starts inside out, so the first lit pixel sets all four sides. A single one at x 5,
    // y 7 gives "pixels 1 5 7 5 7": both corners are inclusive.
    int count = 0, x0 = kPictureWidth, y0 = kPictureHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            if (screen.pixel(x, y) != 0) {
                ++count;
                if (x < x0) x0 = x;
                if (y < y0) y0 = y;
                if (x > x1) x1 = x;
                if (y > y1) y1 = y;
            }
    // Needed before the box is written, which would otherwise show its inside-out starting values.
    if (count == 0) return "pixels 0\n";
    return "pixels " + std::to_string(count) + " " + std::to_string(x0) + " " + std::to_string(y0) + " " +
           std::to_string(x1) + " " + std::to_string(y1) + "\n";
}

}  // namespace grilou
