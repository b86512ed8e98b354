// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/Console.h"

#include <cmath>

#include "console/Cp437.h"
#include "console/Fatal.h"
#include "console/Font8x8.h"
#include "console/InputParse.h"
#include "console/NumberForm.h"
#include "console/Runtime.h"
#include "host/Host.h"

namespace grilou {

namespace {
// Keeps the game's character screen and turns printed bytes and typed keys into changes of it.
// Printing passes through writeCode, which carries out control codes and hands other bytes to
// writeGlyph; lineEnd moves down and scrolls the first 24 rows, leaving row 25 in place. One
// cursor, pending-wrap flag and colour serve both the text and the picture screen, and cellAt
// picks the cells of the open one. Entries echo through the same writing path and are repeated
// until their parser accepts them.
constexpr int kTextAreaRows = 24;
constexpr std::size_t kMaxInputLength = 255;
}  // namespace

int roundToCell(float value) {
    // Written as a negated comparison so that NaN fails it too; NaN, infinities and huge values
    // become -1 before the cast, and the range checks of the callers then refuse them.
    if (!(std::fabs(value) < 1e6f)) return -1;
    return static_cast<int>(std::nearbyint(value));
}

Console::Console(Runtime& runtime) : runtime_(runtime) { updateShownCursor(); }

Cell& Console::cellAt(int row, int col) {
    return pictureOpen() ? screen_.gridCell(row, col) : screen_.textCell(row, col);
}
const Cell& Console::cellAt(int row, int col) const {
    return pictureOpen() ? screen_.gridCell(row, col) : screen_.textCell(row, col);
}

// Copies the stored position, not cursorRow() and cursorCol(): during a pending wrap the screen
// still has the cursor on the last column.
void Console::updateShownCursor() {
    screen_.cursorRow = row_;
    screen_.cursorCol = col_;
}

void Console::moveCursor(float row) { moveCursor(row, static_cast<float>(col_)); }

void Console::moveCursor(float row, float col) {
    int r = roundToCell(row);
    int c = roundToCell(col);
    // Row 25 is accepted here although line ends never lead to it; a line end from there scrolls
    // rows 1 to 24 and continues on row 24.
    if (r < 1 || r > kTextRows || c < 1 || c > columns()) fail(fault::illegalFunctionCall());
    row_ = r;
    col_ = c;
    pendingWrap_ = false;
    updateShownCursor();
}

void Console::setColor(float color) {
    int c = roundToCell(color);
    if (c < 0 || c > 255) fail(fault::illegalFunctionCall());
    // The text screen keeps the low four bits, so 17 becomes 1; the picture screen keeps all 256
    // values for its pixels.
    color_ = pictureOpen() ? c : (c & 15);
}

// Reports where the next character would go: with a wrap pending on row 5 that is row 6, column 1,
// although row_ is still 5.
int Console::cursorRow() const {
    if (!pendingWrap_) return row_;
    return row_ < kTextAreaRows ? row_ + 1 : kTextAreaRows;
}

int Console::cursorCol() const { return pendingWrap_ ? 1 : col_; }

std::uint8_t Console::cellChar(float row, float col) const {
    int r = roundToCell(row);
    int c = roundToCell(col);
    if (r < 1 || r > kTextRows || c < 1 || c > columns()) fail(fault::illegalFunctionCall());
    return cellAt(r, c).code;
}

void Console::blankRows(int first, int last) {
    for (int r = first; r <= last; ++r)
        for (int c = 1; c <= columns(); ++c) cellAt(r, c) = Cell{' ', static_cast<std::uint8_t>(color_ & 15)};
}

void Console::clearScreen() {
    if (pictureOpen()) {
        screen_.pixels.fill(0);
        for (auto& cell : screen_.grid) cell = Cell{' ', static_cast<std::uint8_t>(color_ & 15)};
    } else {
        // Row 25 keeps its contents here, while the picture branch blanks its whole grid.
        blankRows(1, kTextAreaRows);
    }
    row_ = 1;
    col_ = 1;
    pendingWrap_ = false;
    updateShownCursor();
}

void Console::setColumns(int /*columns*/) {
    // The game only ever asks for the 80-column screen it already has.
}

void Console::beep() { runtime_.host().bell(); }

void Console::scrollTextArea() {
    int cols = columns();
    // Runs from the top down, so each row is read before it is overwritten.
    for (int r = 1; r < kTextAreaRows; ++r)
        for (int c = 1; c <= cols; ++c) cellAt(r, c) = cellAt(r + 1, c);
    blankRows(kTextAreaRows, kTextAreaRows);
    if (pictureOpen()) {
        // The pixels of the text area move up one character row as well.
        constexpr int band = 8 * kTextAreaRows;
        for (int y = 0; y < band - 8; ++y)
            for (int x = 0; x < kPictureWidth; ++x) screen_.pixel(x, y) = screen_.pixel(x, y + 8);
        for (int y = band - 8; y < band; ++y)
            for (int x = 0; x < kPictureWidth; ++x) screen_.pixel(x, y) = 0;
    }
}

void Console::lineEnd() {
    pendingWrap_ = false;
    col_ = 1;
    if (row_ >= kTextAreaRows) {
        scrollTextArea();
        row_ = kTextAreaRows;
    } else {
        ++row_;
    }
    updateShownCursor();
}

void Console::drawGridPixels(int row, int col) {
    const Cell& cell = screen_.gridCell(row, col);
    const auto& bits = fontGlyph(cell.code);
    // Bit 0x80 is the leftmost pixel. Unset bits are painted 0, which wipes the character drawn
    // there before; row 2, column 3 covers x 16 to 23 and y 8 to 15.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            screen_.pixel((col - 1) * 8 + x, (row - 1) * 8 + y) =
                (bits[static_cast<std::size_t>(y)] & (0x80 >> x)) ? static_cast<std::uint8_t>(color_) : 0;
}

void Console::writeGlyph(std::uint8_t code) {
    // Filling the last column only sets the flag, and the line ends when another character comes.
    // A printLine of exactly 80 characters from column 1 therefore moves down one row, not two.
    if (pendingWrap_) lineEnd();
    cellAt(row_, col_) = Cell{code, static_cast<std::uint8_t>(color_ & 15)};
    if (pictureOpen()) drawGridPixels(row_, col_);
    if (col_ < columns()) {
        ++col_;
    } else {
        pendingWrap_ = true;
    }
    updateShownCursor();
}

void Console::writeCode(std::uint8_t code) {
    int cols = columns();
    switch (code) {
    case 7: beep(); return;
    case 9:
        // Writes at least one blank, then goes on to column 9, 17, 25 and so on: from column 8 one
        // blank, from column 9 eight. The pending-wrap test stops it at the right edge.
        writeGlyph(' ');
        while (!pendingWrap_ && (col_ - 1) % 8 != 0) writeGlyph(' ');
        return;
    case 10:
    case 13: lineEnd(); return;
    case 11:
        row_ = 1;
        col_ = 1;
        pendingWrap_ = false;
        break;
    case 12: clearScreen(); return;
    case 28:
        if (pendingWrap_ || col_ >= cols) {
            pendingWrap_ = false;
            if (row_ < kTextAreaRows) {
                ++row_;
                col_ = 1;
            } else col_ = cols;
        } else {
            ++col_;
        }
        break;
    case 29:
        // With a wrap pending, col_ is still the last column, so dropping the flag is already the
        // step back.
        if (pendingWrap_) pendingWrap_ = false;
        else if (col_ > 1) --col_;
        else if (row_ > 1) {
            --row_;
            col_ = cols;
        }
        break;
    case 30:
        pendingWrap_ = false;
        if (row_ > 1) --row_;
        break;
    case 31:
        pendingWrap_ = false;
        if (row_ < kTextAreaRows) ++row_;
        break;
    default: writeGlyph(code); return;
    }
    updateShownCursor();
}

void Console::printText(std::string_view text) {
    int left = pendingWrap_ ? 0 : columns() - col_ + 1;
    // A text too long for the rest of the row starts on a fresh one: at column 75 of 80 six
    // characters fit, and seven go to the next row. From column 1 it is written at once and wraps
    // as it goes. Control codes count towards the length.
    if (static_cast<int>(text.size()) > left && (pendingWrap_ || col_ != 1)) lineEnd();
    for (char ch : text) writeCode(static_cast<std::uint8_t>(ch));
}

void Console::printLine(std::string_view text) {
    printText(text);
    lineEnd();
}

void Console::printNumber(float value, bool lineEnd) {
    std::string text = numberText(value) + " ";
    if (lineEnd) printLine(text);
    else printText(text);
}

std::string Console::readKey() {
    auto key = runtime_.host().takeKey();
    return key ? *key : std::string{};
}

std::string Console::waitKey() {
    for (;;) {
        // Polled on every round, unlike in readLine, so a waiting game still reaches its step
        // boundaries.
        runtime_.poll();
        std::string key = readKey();
        // Extended keys are longer strings; callers get just their first character.
        if (!key.empty()) return key.substr(0, 1);
        runtime_.idle();
    }
}

namespace {

// Tells the host that the keys taken meanwhile are typed into an entry, until
// the entry ends or the game is left from inside it.
class TypedEntry {
public:
    TypedEntry(Host& host, EntryPurpose purpose) : host_(host), purpose_(purpose) { host_.typingEntry(true, purpose_); }
    // Being a destructor, this also runs when an exception leaves readLine; copying is deleted so
    // that the end is reported once.
    ~TypedEntry() { host_.typingEntry(false, purpose_); }
    TypedEntry(const TypedEntry&) = delete;
    TypedEntry& operator=(const TypedEntry&) = delete;

private:
    Host& host_;
    EntryPurpose purpose_;
};

}  // namespace

std::string Console::readLine(std::string_view prompt, EntryPurpose purpose) {
    printText(prompt);
    printText("? ");
    runtime_.speech().say(std::string(prompt) + "?");
    std::string line;
    const TypedEntry entry(runtime_.host(), purpose);
    // The whole entry is one console operation: no step boundary, so a
    // firing of the periodic event waits until after Enter.
    for (;;) {
        std::string key = readKey();
        if (key.empty()) {
            runtime_.idleForKey();
            continue;
        }
        if (key == "\r") break;
        if (key == "\x08") {
            if (line.empty()) continue;
            // Spoken before pop_back, while the character is still in the line.
            runtime_.speech().sayLetter(line.back() == '\t' ? ' ' : line.back());
            line.pop_back();
            // Step back over the last character typed and blank it.
            if (pendingWrap_) pendingWrap_ = false;
            else if (col_ > 1) --col_;
            else if (row_ > 1) {
                --row_;
                col_ = columns();
            }
            cellAt(row_, col_) = Cell{' ', static_cast<std::uint8_t>(color_ & 15)};
            updateShownCursor();
            continue;
        }
        if (key.size() != 1) continue;  // arrows and other extended keys
        auto ch = static_cast<unsigned char>(key[0]);
        // Other control characters must not reach writeCode, which would act on them: 12 would
        // clear the screen in mid-entry.
        if (ch < 32 && ch != '\t') continue;
        // A full line ignores further characters; Enter and backspace are handled above and still
        // work.
        if (line.size() >= kMaxInputLength) continue;
        line += static_cast<char>(ch);
        // A tab stays a tab in the line but takes one cell on screen, so that one backspace
        // removes exactly one cell.
        writeCode(ch == '\t' ? ' ' : ch);
        runtime_.speech().sayLetter(ch == '\t' ? ' ' : static_cast<char>(ch));
    }
    lineEnd();
    return line;
}

template <typename Parse> auto Console::inputEntry(std::string_view prompt, EntryPurpose purpose, Parse parse) {
    for (;;) {
        auto value = parse(readLine(prompt, purpose));
        if (value) return *value;
        // readLine has already ended the entry's line, so this leaves an empty row before the
        // message.
        lineEnd();
        printLine(redoLine_);
        runtime_.speech().say(redoLine_);
    }
}

std::string Console::frenchRedoLine() { return utf8ToCp437("Recommencer depuis le début"); }

std::string Console::inputText(std::string_view prompt, EntryPurpose purpose) {
    return inputEntry(prompt, purpose, parseTextEntry);
}

float Console::inputNumber(std::string_view prompt) {
    return inputEntry(prompt, EntryPurpose::Number, parseNumberEntry);
}

void Console::openPictureScreen() {
    screen_.mode = DisplayMode::Picture;
    screen_.pixels.fill(0);
    for (auto& cell : screen_.grid) cell = Cell{' ', 7};
    row_ = 1;
    col_ = 1;
    pendingWrap_ = false;
    updateShownCursor();
}

void Console::closePictureScreen() {
    screen_.mode = DisplayMode::Text;
    for (auto& cell : screen_.text) cell = Cell{' ', 7};
    // Brings a picture colour back into the text range, as setColor would. The text cells were
    // blanked above, so whatever was on the text screen before has to be drawn again.
    color_ &= 15;
    row_ = 1;
    col_ = 1;
    pendingWrap_ = false;
    updateShownCursor();
}

}  // namespace grilou
