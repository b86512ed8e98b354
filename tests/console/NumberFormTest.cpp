// SPDX-License-Identifier: GPL-3.0-or-later
// The number form and the parsing of typed entries.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/InputParse.h"
#include "console/NumberForm.h"

namespace grilou {
namespace {

// The screen form rounds to seven significant digits, so 12345678 shows as 1.234568E+07, while the
// exact form keeps all eight. Zero and positive numbers start with a blank where a negative one
// has its minus.
TEST(NumberForm, Table) {
    struct Case {
        float value;
        const char* screen;
        const char* exact;
    };
    const Case cases[] = {
        {200, " 200", " 200"},
        {-3, "-3", "-3"},
        {0, " 0", " 0"},
        {5, " 5", " 5"},
        {0.5f, " 0.5", " 0.5"},
        {-1.25f, "-1.25", "-1.25"},
        {12345678, " 1.234568E+07", " 12345678"},
        {1e30f, " 1E+30", " 1e+30"},
        {16777216, " 1.677722E+07", " 16777216"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.screen) << c.value;
        EXPECT_EQ(exactNumberText(c.value), c.exact) << c.value;
    }
}

TEST(NumberForm, ExactFormReadsBack) {
    // 16777217 has no float of its own and is already rounded to 16777216 here, so the text is
    // compared with the stored float, not with the decimal written in the list.
    for (float value : {0.1f, 3.4028235e38f, -7.5e-12f, 16777217.0f, 123456.789f}) {
        auto text = exactNumberText(value);
        // Drops just the leading blank, so " 0.1" becomes "0.1", while the minus of -7.5e-12 must
        // stay.
        auto back = parseNumberWord(text.substr(text[0] == ' ' ? 1 : 0));
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, value) << text;
    }
}

#if defined(__cpp_lib_to_chars)
// The shortest form is built from printf's digits so that it works where the
// C++ library has no float to_chars; it must write what to_chars writes.
TEST(NumberForm, ShortestMatchesToChars) {
    auto check = [](float value) {
        char buffer[64];
        auto* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        // to_chars writes no closing NUL, so the end pointer bounds the string. A failed ASSERT
        // leaves just this lambda, and the loops go on to the next value.
        ASSERT_EQ(shortestNumber(value), std::string(buffer, end)) << value;
    };
    for (float value : {1e5f, 123456.f, 1.5e10f, 1.2345678e12f, 9.999999e-5f, 1e-45f, 3.4028235e38f, 0.001f, -0.3f})
        check(value);
    // Bit patterns spread over every exponent, powers of two among them.
    for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 0x7f800000u / 200003) {
        float value;
        const auto pattern = static_cast<std::uint32_t>(bits);
        std::memcpy(&value, &pattern, sizeof value);
        check(value);
        // The exponent runs from -125 to 124, so the result is a normal float. The float below a
        // power of two is half as far away as the one above, which makes the shortest digits
        // harder to choose.
        check(std::ldexp(1.0f, static_cast<int>(bits % 250) - 125));
    }
}
#endif

// Blanks alone count as 0. A bare & means octal, so &17 is 8 + 7 = 15, while &H1F is 16 + 15 = 31.
TEST(NumberEntry, Table) {
    struct Case {
        const char* line;
        bool accepted;
        float value;
    };
    const Case cases[] = {
        {"100", true, 100},  {"", true, 0},        {"   ", true, 0},    {"  -7  ", true, -7}, {"10.5", true, 10.5f},
        {"1e3", true, 1000}, {"2.5D2", true, 250}, {"&H1F", true, 31},  {"&O17", true, 15},   {"&17", true, 15},
        {"+.5", true, 0.5f}, {"abc", false, 0},    {"12abc", false, 0}, {"1,2", false, 0},    {"1 2", false, 0},
        {"1e999", false, 0}, {"-", false, 0},      {"&H", false, 0},
    };
    for (const auto& c : cases) {
        auto value = parseNumberEntry(c.line);
        EXPECT_EQ(value.has_value(), c.accepted) << '"' << c.line << '"';
        if (value && c.accepted) {
            EXPECT_EQ(*value, c.value) << c.line;
        }
    }
}

// Blanks around an entry are dropped, those inside are kept. A comma is accepted only within
// quotes, and nothing but the quoted text may stand on the line.
TEST(TextEntry, Table) {
    struct Case {
        const char* line;
        bool accepted;
        const char* value;
    };
    const Case cases[] = {
        {"  partie  ", true, "partie"},   {"", true, ""},
        {"deux mots", true, "deux mots"}, {"un,deux", false, ""},
        {"\"a, b\"", true, "a, b"},       {"\"a\" b", false, ""},
        {"\t tab", true, "tab"},
    };
    for (const auto& c : cases) {
        auto value = parseTextEntry(c.line);
        EXPECT_EQ(value.has_value(), c.accepted) << c.line;
        if (value && c.accepted) {
            EXPECT_EQ(*value, c.value) << c.line;
        }
    }
}

}  // namespace
}  // namespace grilou
