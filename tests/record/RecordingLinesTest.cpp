// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a recording: each batch of keys as one script line, waits to
// the microsecond, and the first line naming the clock.

#include <gtest/gtest.h>

#include "host/Keys.h"
#include "platform/record/RecordingLines.h"

namespace grilou {
namespace {

TEST(RecordingLines, KeysBecomeOneLine) {
    struct Case {
        std::vector<std::string> codes;
        const char* line;
    };
    const Case cases[] = {
        {{keys::kUp}, "key up"},
        {{"a"}, "key a"},
        {{"#"}, "key #"},
        {{" "}, "key space"},
        {{"G", "R", "I", "L", "O", "U", "1"}, "type GRILOU1"},
        {{"#", "a"}, "type #a"},
        {{"a", " ", "b"}, "type a b"},
        // A blank at an edge of a `type` line would be easy to lose.
        {{" ", "a"}, "key space a"},
        {{"a", " "}, "key a space"},
        {{"a", keys::kEnter}, "key a enter"},
        {{keys::kEsc, "\x08", "\t", keys::kLeft}, "key esc backspace tab left"},
    };
    for (const auto& c : cases) EXPECT_EQ(scriptLineForKeys(c.codes), c.line);
}

TEST(RecordingLines, OnlyKeysTheScriptCanNameAreNamed) {
    EXPECT_EQ(scriptKeyName(keys::kDown), "down");
    EXPECT_EQ(scriptKeyName("~"), "~");
    for (const char* code : {"\x01", "\x1f", "\x7f", "\x80"}) EXPECT_FALSE(scriptKeyName(code)) << int(code[0]);
    EXPECT_FALSE(scriptKeyName(std::string("\0G", 2)));  // a scan code the script has no name for
}

TEST(RecordingLines, WaitsToTheMicrosecond) {
    const std::pair<long long, const char*> cases[] = {
        {1, "0.000001"}, {500000, "0.5"}, {12000000, "12"}, {3141593, "3.141593"}, {10000000000000, "10000000"},
    };
    for (const auto& [micros, text] : cases) EXPECT_EQ(waitArgument(micros), text);
}

TEST(RecordingLines, TheFirstLineNamesTheClock) {
    EXPECT_EQ(recordingHeader("1.0.0", 7644537), "# grilou 1.0.0 recording, --clock 21:14:05.37");
    EXPECT_EQ(recordingHeader("1.0.0", 0), "# grilou 1.0.0 recording, --clock 00:00:00.00");
    EXPECT_EQ(clockOfHeader("# grilou 1.0.0 recording, --clock 23:59:58.00\r\n"), "23:59:58.00");
    EXPECT_FALSE(clockOfHeader("# a plain comment"));
    EXPECT_FALSE(clockOfHeader("key enter"));
    EXPECT_EQ(clockOfHeader("# grilou 1.0.0 recording, --clock \t\n"), "");  // no clock named: noon
}

}  // namespace
}  // namespace grilou
