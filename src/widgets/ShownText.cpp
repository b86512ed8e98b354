// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ShownText.h"

#include <algorithm>
#include <cstdint>

#include "console/Console.h"
#include "console/ScreenModel.h"
#include "game/GameContext.h"
#include "host/Speech.h"

namespace grilou {

namespace {

// Longer runs of blanks than the shop's, between an item and its price.
constexpr int kItemGap = 12;

bool isText(std::uint8_t code) {
    // Printable ASCII, the accented letters and the signs around them, and ß.
    return (code >= 32 && code <= 126) || (code >= 128 && code <= 175) || code == 225;
}

int lastColumn(const Console& console) { return console.pictureOpen() ? kGridCols : kTextCols; }

std::uint8_t codeAt(const Console& console, int row, int col) {
    const std::uint8_t code = console.cellChar(static_cast<float>(row), static_cast<float>(col));
    return code == 0 ? ' ' : code;  // code 0 shows as a blank
}

// Appends a character, one blank for any run of blanks and none in front.
void append(std::string& text, std::uint8_t code) {
    const char ch = isText(code) ? static_cast<char>(code) : ' ';
    if (ch == ' ' && (text.empty() || text.back() == ' ')) return;
    text += ch;
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string shownText(const Console& console, int row, int from, int to) {
    std::string text;
    if (row < 1 || row > kTextRows) return text;
    to = std::min(to, lastColumn(console));
    for (int col = std::max(from, 1); col <= to; ++col) append(text, codeAt(console, row, col));
    return trimmed(text);
}

std::string shownRows(const Console& console, int first, int last, int from, int to) {
    std::string text;
    for (int row = first; row <= last; ++row) {
        const std::string line = shownText(console, row, from, to);
        if (line.empty()) continue;
        if (!text.empty()) text += ", ";
        text += line;
    }
    return text;
}

std::string shownItem(const Console& console, int row, int from) {
    std::string text;
    if (row < 1 || row > kTextRows) return text;
    int blanks = 0;
    for (int col = std::max(from, 1); col <= lastColumn(console); ++col) {
        const std::uint8_t code = codeAt(console, row, col);
        if (!isText(code)) break;
        blanks = code == ' ' ? blanks + 1 : 0;
        if (blanks >= kItemGap) break;
        append(text, code);
    }
    return trimmed(text);
}

void sayShown(GameContext& game, float first, float last, float from, float to) {
    const std::string text =
        shownRows(game.console(), roundToCell(first), roundToCell(last), roundToCell(from), roundToCell(to));
    if (!text.empty()) game.speech().say(text);
}

}  // namespace grilou
