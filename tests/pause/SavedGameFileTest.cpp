// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-game line: writing it byte for byte and reading it back by the reader's rules.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "pause/SavedGameFile.h"

namespace grilou {
namespace {

// Takes a game state through the saved-game record and its text line and back, without touching a
// disk. savedGameFrom and formatSavedGame lead from state to text; parseSavedGame and
// applySavedGame lead back, and a refused text gives an empty result. The thirteen fields are
// known by position: row, column, stage, attack, defense, money, level, potions, ethers, then the
// flags for the first weapon, bow, sword and fire magic. The cases start from the state built
// here, so one changed field is the sole cause of a difference.
GameState startOfGame() {
    GameState state;
    state.heroRow = 2;
    state.heroCol = 4;
    state.stage = 1;
    state.attack = 1;
    state.defense = 5;
    state.money = 1;
    state.level = 1;
    state.firstWeaponOwned = "true";
    state.bowOwned = "false";
    state.swordOwned = "false";
    return state;
}

// A number takes a sign place, its digits and a blank after it, so a one-digit value is three
// bytes: 13 x 3 = 39, and the line end makes 41.
const char* const kStartLine = " 2  4  1  1  5  1  1  0  0  1  0  0  0 \r\n";

// Plain == would let -0 pass for 0; comparing the bits accepts nothing but the very same float.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(SavedGameFile, StartOfGameIsTheFortyOneByteLine) {
    std::string line = formatSavedGame(savedGameFrom(startOfGame()));
    EXPECT_EQ(line, kStartLine);
    EXPECT_EQ(line.size(), 41u);
}

TEST(SavedGameFile, FieldOrderSignsAndFlags) {
    GameState state = startOfGame();
    // The minus sign fills the place that is blank for positive numbers, which is why one blank,
    // not two, stands before -1 in the expected line.
    state.attack = -1;
    state.money = 1234;  // money comes before level
    state.level = 7;
    state.potions = 3;
    state.swordOwned = "true";
    state.fireMagicOwned = "";  // empty counts as not owned
    EXPECT_EQ(formatSavedGame(savedGameFrom(state)), " 2  4  1 -1  5  1234  7  3  0  1  0  1  0 \r\n");
}

TEST(SavedGameFile, EveryValueReadsBackExactly) {
    // The list covers fractions, the edge of exact whole numbers at 2^24 = 16777216, and the
    // largest and smallest magnitudes of a float. A writer that kept six digits would fail on
    // 123456789.
    const float values[] = {0.5f,
                            -3.25f,
                            1e-7f,
                            16777216.0f,
                            16777217.0f * 3,
                            123456789.0f,
                            1e30f,
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            0.1f};
    for (float value : values) {
        GameState state = startOfGame();
        state.attack = value;
        state.money = value;
        auto read = parseSavedGame(formatSavedGame(savedGameFrom(state)));
        ASSERT_TRUE(read) << value;
        EXPECT_TRUE(sameBits(read->fields[3], value)) << value << " read as " << read->fields[3];
        EXPECT_TRUE(sameBits(read->fields[5], value)) << value;
    }
}

TEST(SavedGameFile, OtherLayoutsReadLikeTheOneLineForm) {
    auto expected = parseSavedGame(kStartLine);
    ASSERT_TRUE(expected);
    // Blanks, tabs, line ends and a comma with blanks around it separate numbers alike. Text after
    // the thirteenth number is ignored, and the byte 1a ends the file. The -0 still equals the
    // expected 0, since the fields are compared as floats here, not by their bits.
    const char* layouts[] = {
        "2 4 1 1 5 1 1 0 0 1 0 0 0",
        "2,4,1,1,5,1,1,0,0,1,0,0,0\r\n",
        " 2 , 4 ,1,\t1  5\r\n1\r\n\r\n1 0\n0\n1\r0 0 0",
        "2\r\n4\r\n1\r\n1\r\n5\r\n1\r\n1\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n",
        " 2  4  1  1  5  1  1  0  0  1  0  0  0  77 and anything else\x1a",
        "+2 4.0 1 1 5e0 1 1 0 0 1 0 0 -0",
        "2 4 1 1 5 1 1 0 0 1 0 0 0\x1a",
    };
    for (const char* text : layouts) {
        auto read = parseSavedGame(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->fields, expected->fields) << text;
    }
}

TEST(SavedGameFile, RefusedFiles) {
    const char* refused[] = {
        "",
        " 2  4  1  1  5  1  1  0  0  1  0  0 \r\n",        // twelve numbers
        " 2  4  1  1  5  1  1  0  0  1  0  0 \x1a 0\r\n",  // the thirteenth after the end mark
        " 2  4  1  1  5  1  1  0  0  1  0  0 ,\r\n",       // an empty thirteenth
        " 2  4  1  x  5  1  1  0  0  1  0  0  0 \r\n",     // not a number
        " 2  4  1  1e39  5  1  1  0  0  1  0  0  0 \r\n",  // beyond single precision
        " 2  4  1  inf  5  1  1  0  0  1  0  0  0 \r\n",
        " 2  4  1  nan  5  1  1  0  0  1  0  0  0 \r\n",
    };
    for (const char* text : refused) EXPECT_FALSE(parseSavedGame(text)) << text;
}

// The hero stands inside a walled map: rows 1-23, columns 2-79, after the
// rounding of a cursor move (halves to even).
TEST(SavedGameFile, TheHeroCellMustLieWhereAMapCanHoldHim) {
    struct Case {
        const char* row;
        const char* col;
        bool loads;
    };
    // Halves go to the even neighbour before the range is checked: 22.5 becomes 22 and 1.5 becomes
    // 2, both accepted, while 23.5 becomes 24 and 79.5 becomes 80, both refused.
    const Case cases[] = {
        {"1", "2", true},   {"23", "79", true},   {"23.5", "4", false}, {"22.5", "78.5", true},
        {"0", "4", false},  {"24", "4", false},   {"25", "4", false},   {"24.6", "4", false},
        {"2", "1", false},  {"2", "80", false},   {"2", "0", false},    {"2", "81", false},
        {"2", "1.5", true}, {"2", "79.5", false}, {"-1", "4", false},   {"2", "1e30", false},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(c.row) + " " + c.col + " 1 1 5 1 1 0 0 1 0 0 0\r\n";
        EXPECT_EQ(parseSavedGame(text).has_value(), c.loads) << text;
    }
}

// A file longer than what is read gives only its beginning: a number cut in
// two at the end of it is not taken for a shorter one.
TEST(SavedGameFile, TheBeginningOfALongerFile) {
    // The second argument tells the reader that the text is only the beginning of a file. The
    // final 1234 then counts only if something after it, a blank or the end mark, shows that the
    // number is complete; with false, the end of the text is enough.
    const std::string line = " 2  4  1  1  5  1  1  0  0  1  0  0  1234";
    EXPECT_TRUE(parseSavedGame(line + " and more", true));
    EXPECT_FALSE(parseSavedGame(line, true));
    EXPECT_FALSE(parseSavedGame(line.substr(0, line.size() - 2), true));
    EXPECT_TRUE(parseSavedGame(line, false));
    EXPECT_TRUE(parseSavedGame(line + "\x1a", true));
}

TEST(SavedGameFile, FlagsAreOnlyEverGiven) {
    struct Case {
        float field;
        const char* before;
        const char* after;
    };
    // A field of exactly 1 sets the flag to "true"; 0, 2 and 0.5 leave the old text alone, even
    // when it is empty. So 0 over "true" stays "true": loading cannot take a possession away.
    const Case cases[] = {{1, "false", "true"}, {1, "", "true"},       {0, "true", "true"},
                          {2, "true", "true"},  {2, "false", "false"}, {0.5f, "", ""}};
    for (const auto& c : cases) {
        GameState state = startOfGame();
        state.bowOwned = c.before;
        state.fireMagicOwned = c.before;
        SavedGame saved = savedGameFrom(startOfGame());
        saved.fields[10] = c.field;
        saved.fields[12] = c.field;
        applySavedGame(saved, state);
        EXPECT_EQ(state.bowOwned, c.after) << c.field << " over " << c.before;
        EXPECT_EQ(state.fireMagicOwned, c.after) << c.field << " over " << c.before;
    }
}

TEST(SavedGameFile, ValuesAreStoredAsTheFileHoldsThem) {
    // Apart from the hero's cell, the values are not held to a sensible range: a stage of 20, a
    // level of -2 and 3.5 potions come through unchanged.
    auto read = parseSavedGame(" 7  9  20 -4  100  99999 -2  3.5  0  1  1  1  1 \r\n");
    ASSERT_TRUE(read);
    GameState state;
    applySavedGame(*read, state);
    EXPECT_EQ(state.heroRow, 7);
    EXPECT_EQ(state.heroCol, 9);
    EXPECT_EQ(state.stage, 20);  // no stage file for it: the loader draws an empty screen
    EXPECT_EQ(state.attack, -4);
    EXPECT_EQ(state.defense, 100);
    EXPECT_EQ(state.money, 99999);
    EXPECT_EQ(state.level, -2);
    EXPECT_EQ(state.potions, 3.5f);
    EXPECT_EQ(state.ethers, 0);
    EXPECT_EQ(state.firstWeaponOwned + state.bowOwned + state.swordOwned + state.fireMagicOwned, "truetruetruetrue");
}

}  // namespace
}  // namespace grilou
