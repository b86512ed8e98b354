// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC text console as the game sees it: 25 rows of 80 cells, a cursor with
// its pending-wrap state, a current colour, and the keyboard. The screen kept
// here is the only copy of the map: the movement rules read cells back.
// While the picture screen is open, the same writing rules work on its
// 40-column text grid.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/ScreenModel.h"
#include "host/Host.h"

namespace grilou {

class Runtime;

class Console {
public:
    explicit Console(Runtime& runtime);

    const ScreenModel& screen() const { return screen_; }
    ScreenModel& screen() { return screen_; }

    void moveCursor(float row);
    void moveCursor(float row, float col);
    void setColor(float color);
    int currentColor() const { return color_; }
    void printText(std::string_view text);
    void printLine(std::string_view text);
    void printNumber(float value, bool lineEnd);
    std::uint8_t cellChar(float row, float col) const;
    int cursorRow() const;
    int cursorCol() const;
    void clearScreen();
    void setColumns(int columns);
    void beep();

    // Keyboard: readKey never waits; waitKey waits for one key.
    std::string readKey();
    std::string waitKey();

    // The line editor: writes the prompt and "? ", reads a line, and asks again
    // after "Recommencer depuis le début" when the entry is not a valid value.
    // The purpose is told to the host while the entry is open.
    std::string inputText(std::string_view prompt, EntryPurpose purpose = EntryPurpose::Text);
    float inputNumber(std::string_view prompt);
    // The line that asks again ("Recommencer depuis le début" in French),
    // in the player's language.
    static std::string frenchRedoLine();
    void setRedoLine(std::string line) { redoLine_ = std::move(line); }

    // The picture screen (320x200, 256 colours, 40x25 text grid).
    void openPictureScreen();
    void closePictureScreen();
    bool pictureOpen() const { return screen_.mode == DisplayMode::Picture; }

private:
    int columns() const { return pictureOpen() ? kGridCols : kTextCols; }
    Cell& cellAt(int row, int col);
    const Cell& cellAt(int row, int col) const;
    void writeCode(std::uint8_t code);
    void writeGlyph(std::uint8_t code);
    void lineEnd();
    void scrollTextArea();
    void blankRows(int first, int last);
    void drawGridPixels(int row, int col);
    void updateShownCursor();
    std::string readLine(std::string_view prompt, EntryPurpose purpose);
    // Reads entries until `parse` accepts one, and returns its value.
    template <typename Parse> auto inputEntry(std::string_view prompt, EntryPurpose purpose, Parse parse);

    Runtime& runtime_;
    ScreenModel screen_;
    int row_ = 1;
    int col_ = 1;
    bool pendingWrap_ = false;
    int color_ = 7;
    std::string redoLine_ = frenchRedoLine();
};

// Rounds a row, column or colour held as a number, halves to the even
// neighbour; values that cannot be a screen position give -1.
int roundToCell(float value);

}  // namespace grilou
