// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/KeyDecoder.h"

namespace grilou::terminal {
namespace {

// Feeds raw terminal bytes to a KeyDecoder and compares the keys it returns, first over a table of
// inputs, then for the wait that tells a lone Esc from the start of a sequence. Time is passed in
// as plain numbers, to feed as the gap before the bytes and to expire as a quiet spell, so no test
// sleeps.
const std::string kUp{'\0', 'H'}, kDown{'\0', 'P'}, kLeft{'\0', 'K'}, kRight{'\0', 'M'};
const std::string kEsc = "\x1b";
// Built from a list of characters so that the leading byte 0 stays in the string; a plain literal
// would give an empty one.
const std::string kF1{'\0', ';'}, kF2{'\0', '<'};

// Bytes arriving in chunks, each after a pause (seconds since the byte before).
struct Chunk {
    std::string bytes;
    // Left at 0, the chunk follows the one before it without a pause.
    double gap = 0;
};

struct Case {
    const char* name;
    std::vector<Chunk> input;
    std::vector<std::string> keys;  // after a final quiet spell long enough for Esc
};

// Some literals are cut in two because a hex escape takes in every hex digit after it: "\xa9"
// followed directly by an a would be read as one longer escape. Timing matters as well as bytes:
// Esc and a letter with no gap give no key, but the same letter 0.150 s later gives Esc and the
// letter.
const Case kCases[] = {
    {"letters as typed", {{"mM"}}, {"m", "M"}},
    {"digits and space", {{"1 0"}}, {"1", " ", "0"}},
    {"Enter as CR or LF", {{"\r"}, {"\n", 1}}, {"\r", "\r"}},
    {"Backspace as DEL or BS", {{"\x7f\x08"}}, {"\x08", "\x08"}},
    {"arrows, CSI form", {{"\x1b[A\x1b[B\x1b[D\x1b[C"}}, {kUp, kDown, kLeft, kRight}},
    {"arrows, SS3 form", {{"\x1bOA\x1bOB\x1bOD\x1bOC"}}, {kUp, kDown, kLeft, kRight}},
    {"arrows with Ctrl or Shift", {{"\x1b[1;5A\x1b[1;2C"}}, {kUp, kRight}},
    {"application keypad 8 2 4 6 and Enter", {{"\x1bOx\x1bOr\x1bOt\x1bOv\x1bOM"}}, {kUp, kDown, kLeft, kRight, "\r"}},
    {"Esc alone after the timeout", {{"\x1b"}}, {kEsc}},
    {"Esc then a letter later", {{"\x1b"}, {"a", 0.150}}, {kEsc, "a"}},
    {"a sequence split within the timeout", {{"\x1b"}, {"[", 0.005}, {"A", 0.005}}, {kUp}},
    {"Esc twice", {{"\x1b\x1b"}}, {kEsc, kEsc}},
    {"Esc twice then an arrow", {{"\x1b\x1b[A"}}, {kEsc, kUp}},
    {"keys around an arrow", {{"ab\x1b[Cc"}}, {"a", "b", kRight, "c"}},
    {"F1 and F2 in every form",
     {{"\x1bOP\x1bOQ\x1b[11~\x1b[12~\x1b[1;2P\x1b[[A\x1b[[B"}},
     {kF1, kF2, kF1, kF2, kF1, kF1, kF2}},
    {"other function keys swallowed",
     {{"\x1bOR\x1b[15~\x1b[111~\x1b[1;2S\x1b[[C"
       "x"}},
     {"x"}},
    {"home, end, insert, keypad centre swallowed",
     {{"\x1b[H\x1b[F\x1b[2~\x1b[E"
       "y"}},
     {"y"}},
    {"SGR mouse swallowed",
     {{"\x1b[<0;10;5M\x1b[<0;10;5m"
       "z"}},
     {"z"}},
    {"X10 mouse swallowed with its three bytes", {{"\x1b[M !!q"}}, {"q"}},
    {"Alt with a letter swallowed",
     {{"\x1bm"
       "n"}},
     {"n"}},
    {"UTF-8 letters dropped",
     {{"\xc3\xa9"
       "a\xe2\x82\xac"
       "b\xf0\x9f\x98\x80"
       "c"}},
     {"a", "b", "c"}},
    {"UTF-8 split across reads",
     {{"\xe2\x82"},
      {"\xac"
       "d",
       0.001}},
     {"d"}},
    {"broken UTF-8 keeps the next key",
     {{"\xc3"
       "e\x80"
       "f"}},
     {"e", "f"}},
    {"byte 0 dropped", {{std::string("\0g", 2)}}, {"g"}},
    {"unfinished sequence dropped after the timeout", {{"\x1b["}, {"A", 0.5}}, {"A"}},
    {"control keys as one byte", {{"\t\x01"}}, {"\t", "\x01"}},
};

TEST(TerminalKeyDecoder, DecodesKeyBytes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new decoder for each case, so bytes held back by one cannot change the next.
        KeyDecoder d;
        std::vector<std::string> keys;
        for (const Chunk& chunk : c.input)
            for (std::string& k : d.feed(chunk.bytes, chunk.gap)) keys.push_back(k);
        // Plays the final quiet spell. A lone Esc comes out only here, and a spell of exactly the
        // timeout must be enough.
        for (std::string& k : d.expire(d.escTimeout())) keys.push_back(k);
        EXPECT_EQ(keys, c.keys);
        EXPECT_FALSE(d.waiting());
    }
}

TEST(TerminalKeyDecoder, EscWaitsForTheTimeout) {
    KeyDecoder d;
    EXPECT_TRUE(d.feed("\x1b", 0).empty());
    EXPECT_TRUE(d.waiting());
    EXPECT_TRUE(d.expire(0.010).empty());  // too soon: may still be an arrow
    EXPECT_TRUE(d.waiting());
    // 0.100 is the default wait in full, so Esc is due whether or not the 0.010 before it counts.
    EXPECT_EQ(d.expire(0.100), std::vector<std::string>{kEsc});
    EXPECT_FALSE(d.waiting());
    // Esc was handed over once; more silence must not give it again.
    EXPECT_TRUE(d.expire(1.0).empty());
}

// An arrow whose bytes cross a slow link 60 ms apart is still an arrow with
// the default wait; with ESCDELAY=25 the same bytes are Esc and two letters.
TEST(TerminalKeyDecoder, EscWaitFollowsEscdelay) {
    struct EscdelayCase {
        const char* escdelay;
        double seconds;
    };
    // Values are milliseconds, so "25" gives 0.025. Whole numbers from "0" to "10000" are taken,
    // and "0" means no wait at all; unset, empty, negative, larger or partly numeric values fall
    // back to 0.100.
    const EscdelayCase cases[] = {
        {nullptr, 0.100}, {"", 0.100},      {"25", 0.025}, {"0", 0.0},      {"1000", 1.0},
        {"10000", 10.0},  {"10001", 0.100}, {"-5", 0.100}, {"12ms", 0.100}, {"99999999999999999999", 0.100},
    };
    for (const EscdelayCase& c : cases)
        EXPECT_DOUBLE_EQ(escTimeoutFromEnvironment(c.escdelay), c.seconds) << (c.escdelay ? c.escdelay : "(unset)");

    // Takes the decoder by value, so each call works on a copy with its own timeout.
    auto slowArrow = [](KeyDecoder d) {
        std::vector<std::string> keys = d.feed("\x1b", 0);
        for (const char* byte : {"[", "C"})
            for (std::string& k : d.feed(byte, 0.060)) keys.push_back(k);
        for (std::string& k : d.expire(d.escTimeout())) keys.push_back(k);
        return keys;
    };
    // The three bytes span 120 ms, more than the 100 ms wait, yet each gap is only 60 ms: the wait
    // has to start afresh with each byte.
    EXPECT_EQ(slowArrow(KeyDecoder()), std::vector<std::string>{kRight});
    // Here 60 ms exceeds the 25 ms wait, so Esc is given up before "[" arrives. The outer
    // parentheses keep the macro from splitting its argument at the commas in the braces.
    EXPECT_EQ(slowArrow(KeyDecoder(escTimeoutFromEnvironment("25"))), (std::vector<std::string>{kEsc, "[", "C"}));
}

}  // namespace
}  // namespace grilou::terminal
