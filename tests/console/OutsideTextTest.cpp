// SPDX-License-Identifier: GPL-3.0-or-later
// Outside text quoted in a message: nothing a terminal could take as a
// command gets through, valid text is kept as it is, and a long text is cut.

#include <gtest/gtest.h>

#include "console/OutsideText.h"

namespace grilou {
namespace {

TEST(OutsideText, ControlAndInvalidBytesAreEscaped) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain text, café ☻", "plain text, café ☻"},
        {"\x1b]0;title\x07", R"(\x1b]0;title\x07)"},
        {"a\r\nb\tc\x7f", R"(a\x0d\x0ab\x09c\x7f)"},
        {"\xc2\x9b"
         "2J",
         R"(\xc2\x9b2J)"},                    // the one-character CSI of UTF-8
        {"\xff\xfe", R"(\xff\xfe)"},          // never UTF-8
        {"\xc0\xaf", R"(\xc0\xaf)"},          // an overlong "/"
        {"\xed\xa0\x80", R"(\xed\xa0\x80)"},  // a surrogate
        {"\xe2\x98", R"(\xe2\x98)"},          // cut short
        {std::string("nul\0byte", 8), R"(nul\x00byte)"},
    };
    for (const auto& c : cases) EXPECT_EQ(outsideText(c.in), c.out) << c.out;
}

TEST(OutsideText, IsCutAtTwoHundredCharacters) {
    EXPECT_EQ(outsideText(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(outsideText(std::string(1 << 20, 'a')), std::string(200, 'a') + "...");
    // Characters, not bytes; an escape is never cut in two.
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "é";
    std::string twoHundred;
    for (int i = 0; i < 200; ++i) twoHundred += "é";
    EXPECT_EQ(outsideText(accents), twoHundred + "...");
    EXPECT_EQ(outsideText(std::string(198, 'a') + "\x1b"), std::string(198, 'a') + "...");
    // Four-byte characters give the most bytes: 200 of them and the cut.
    std::string faces;
    for (int i = 0; i < 300; ++i) faces += "\U0001F600";
    EXPECT_EQ(outsideText(faces).size(), kOutsideTextBytes);
}

}  // namespace
}  // namespace grilou
