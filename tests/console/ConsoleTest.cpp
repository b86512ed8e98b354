// SPDX-License-Identifier: GPL-3.0-or-later
// The console's writing rules, cell read-back, fatal cells and the line editor.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Fatal.h"
#include "console/Runtime.h"
#include "support/FakeHost.h"

namespace grilou {
namespace {

// The members are built in the order they are declared, and each takes the one before it, so host,
// runtime and console must keep this order.
struct ConsoleTest : ::testing::Test {
    test::FakeHost host;
    Runtime runtime{host};
    Console console{runtime};

    // Rows and columns count from 1 and both ends are included. The result holds one code page 437
    // byte for each cell, so accented text must be converted before it is compared.
    std::string rowText(int row, int from = 1, int to = 80) const {
        std::string out;
        for (int c = from; c <= to; ++c)
            out += static_cast<char>(console.cellChar(static_cast<float>(row), static_cast<float>(c)));
        return out;
    }
};

struct WriteCase {
    const char* what;
    int row, col;
    std::string text;
    bool line;
    int cursorRow, cursorCol;  // where the cursor ends
    int checkRow, checkCol;    // a cell that must hold...
    char expected;             // ...this character
};

// GoogleTest finds this by its name and the argument's namespace, and uses it to show a failing
// case by its description instead of raw bytes.
void PrintTo(const WriteCase& write, std::ostream* out) { *out << write.what; }

// "code 28 at column 80" becomes "Code28AtColumn80", "rows 1-24" "Rows1_24": a
// test name that says the case.
std::string testName(const char* what) {
    std::string name;
    bool wordStart = true;
    for (const char* p = what; *p != '\0'; ++p) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) == 0) {
            wordStart = true;
            continue;
        }
        // GoogleTest accepts only letters, digits and underscores here. In "rows 1-24" the dash is
        // dropped, and the 2 starts a word right after the digit 1, so an underscore goes between
        // them; without it the name would read Rows124. In "right, 29" a letter comes before, so
        // none is added.
        const bool numberAfterNumber = wordStart && std::isdigit(c) != 0 && !name.empty() &&
                                       std::isdigit(static_cast<unsigned char>(name.back())) != 0;
        if (numberAfterNumber) name += '_';
        name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        wordStart = false;
    }
    return name;
}

class WritingRules : public ConsoleTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WritingRules, CursorAndCells) {
    const WriteCase& c = GetParam();
    // Each case starts on a new fixture with a blank text area, so a checked cell holds either
    // what this one write put there or a space.
    console.moveCursor(static_cast<float>(c.row), static_cast<float>(c.col));
    if (c.line) console.printLine(c.text);
    else console.printText(c.text);
    EXPECT_EQ(console.cursorRow(), c.cursorRow) << c.what;
    EXPECT_EQ(console.cursorCol(), c.cursorCol) << c.what;
    EXPECT_EQ(console.cellChar(static_cast<float>(c.checkRow), static_cast<float>(c.checkCol)),
              static_cast<std::uint8_t>(c.expected))
        << c.what;
}

// Ten characters at column 75 would end at 84, so the whole text moves to the next row and ends at
// column 11. A text starting at column 1 has no better row to move to, so 100 characters run on:
// 80 on row 3, 20 on row 4. After code 29 at column 1, the Q lands on column 80 of row 2 and the
// wrap brings the cursor back to row 3. The literal with code 30 is split because the A would
// otherwise be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, WritingRules,
    ::testing::Values(
        WriteCase{"glyph 2 then line end", 6, 23, "\x02", true, 7, 1, 6, 23, '\x02'},
        WriteCase{"80 characters fill the row, one line end", 5, 1, std::string(80, 'a'), true, 6, 1, 5, 80, 'a'},
        WriteCase{"too long for the row: starts on the next", 3, 75, "0123456789", false, 4, 11, 4, 1, '0'},
        WriteCase{"100 characters from column 1 run on", 3, 1, std::string(80, 'x') + std::string(20, 'y'), false, 4,
                  21, 4, 1, 'y'},
        WriteCase{"column 80 gives the pending wrap", 3, 80, "\x02", false, 4, 1, 3, 80, '\x02'},
        WriteCase{"pending wrap on row 24 reads as row 24", 24, 80, "z", false, 24, 1, 24, 80, 'z'},
        WriteCase{"tab to the next tab column", 2, 3, "\tA", false, 2, 10, 2, 9, 'A'},
        WriteCase{"code 28 moves right, 29 left", 2, 5, "\x1c\x1c\x1dQ", false, 2, 7, 2, 6, 'Q'},
        WriteCase{"code 28 at column 80 goes to the next row", 2, 80, "\x1c", false, 3, 1, 2, 80, ' '},
        WriteCase{"code 29 at column 1 goes to column 80 above", 3, 1, "\x1dQ", false, 3, 1, 2, 80, 'Q'},
        WriteCase{"codes 30 and 31 stay inside rows 1-24", 1, 5,
                  "\x1e"
                  "A\x1f\x1f",
                  false, 3, 6, 1, 5, 'A'},
        WriteCase{"code 11 homes the cursor", 9, 9, "\x0bH", false, 1, 2, 1, 1, 'H'},
        WriteCase{"glyphs 1, 5, 6, 15 are drawn", 2, 1, "\x01\x05\x06\x0f", false, 2, 5, 2, 4, '\x0f'}),
    [](const ::testing::TestParamInfo<WriteCase>& written) { return testName(written.param.what); });

TEST_F(ConsoleTest, LineEndOnRow24ScrollsOnlyTheTextArea) {
    // The text goes on row 2 because one scroll would push row 1 off the top. It must move up to
    // row 1, and "last" from 24 to 23, while row 25 and the cursor row stay.
    console.moveCursor(2, 1);
    console.printText("second");
    console.moveCursor(25, 1);
    console.printText("status");
    console.moveCursor(24, 1);
    console.printLine("last");
    EXPECT_EQ(rowText(1, 1, 6), "second");
    EXPECT_EQ(rowText(23, 1, 4), "last");
    EXPECT_EQ(rowText(24, 1, 4), "    ");
    EXPECT_EQ(rowText(25, 1, 6), "status");
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorCol(), 1);
}

TEST_F(ConsoleTest, ClearScreenKeepsRow25AndTheColour) {
    console.moveCursor(25, 1);
    console.printText("x");
    // The colour is set after row 25 is written and before the clearing, so it can only read 12
    // afterwards if clearing leaves it alone.
    console.setColor(12);
    console.moveCursor(5, 5);
    console.printText("y");
    console.clearScreen();
    EXPECT_EQ(console.cellChar(5, 5), ' ');
    EXPECT_EQ(console.cellChar(25, 1), 'x');
    EXPECT_EQ(console.currentColor(), 12);
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorCol(), 1);
}

TEST_F(ConsoleTest, NumbersAreWrittenAsOneText) {
    console.moveCursor(1, 78);
    // Columns 78 to 80 hold three characters and the number with its two spaces needs five.
    // Written piece by piece it would begin on row 1; as one text it moves to row 2 whole.
    console.printNumber(200, false);  // " 200 " does not fit in three columns
    EXPECT_EQ(rowText(2, 1, 5), " 200 ");
    console.moveCursor(4, 1);
    console.printNumber(1, true);
    EXPECT_EQ(rowText(4, 1, 3), " 1 ");
    EXPECT_EQ(console.cursorRow(), 5);
}

TEST_F(ConsoleTest, CellsOffTheScreenAreFatal) {
    // Rows run from 1 to 25 and columns from 1 to 80, and each pair is just outside one of the
    // four edges. Reading a cell and moving the cursor must refuse the same places.
    for (auto [row, col] : {std::pair{0, 5}, {5, 81}, {26, 1}, {1, 0}}) {
        EXPECT_THROW(console.cellChar(static_cast<float>(row), static_cast<float>(col)), FatalError)
            << row << "," << col;
        EXPECT_THROW(console.moveCursor(static_cast<float>(row), static_cast<float>(col)), FatalError)
            << row << "," << col;
    }
}

TEST_F(ConsoleTest, ReadKeyNeverWaits) {
    EXPECT_EQ(console.readKey(), "");
    // The length is given because the key begins with a zero character, where a plain C string
    // would end. Such two-character keys stand for keys without a character of their own.
    host.keys.emplace_back("\0H", 2);
    std::string key = console.readKey();
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0], '\0');
}

TEST_F(ConsoleTest, InputNumberAsksAgainAfterARefusedEntry) {
    // Both entries are queued before the question is asked, so the refused "abc" leaves "100"
    // ready for the second prompt.
    host.type("abc\r100\r");
    EXPECT_EQ(console.inputNumber("stage"), 100);
    EXPECT_EQ(rowText(1, 1, 11), "stage? abc ");
    // The entry's own line end, then the refusal's: one blank row between.
    EXPECT_EQ(rowText(3, 1, 27), utf8ToCp437("Recommencer depuis le début"));
    // Enter after "abc" moves to row 2, the refusal's line end to row 3, and the message's line
    // end to row 4, where the prompt is written again.
    EXPECT_EQ(rowText(4, 1, 10), "stage? 100");
}

TEST_F(ConsoleTest, InputTextEditsWithBackspace) {
    // The backspace removes the t, which is then typed again. The spaces around the word are
    // dropped from the result but stay on the screen as typed.
    host.type("  mot\x08t  \r");
    EXPECT_EQ(console.inputText("NOM"), "mot");
    EXPECT_EQ(rowText(1, 1, 11), "NOM?   mot ");
}

}  // namespace
}  // namespace grilou
