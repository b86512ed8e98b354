// SPDX-License-Identifier: GPL-3.0-or-later
// The .mo reader: the entries of a file as msgfmt lays it out, in either
// byte order, and nothing at all from a file that is not a whole one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/lang/MoFile.h"

namespace grilou::test {
namespace {

// A .mo file of these (source, translation) pairs: the header, the two
// tables of lengths and places, then the texts, each ended by a NUL.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& pairs, bool bigEndian = false) {
    const auto word = [bigEndian](std::string& out, std::uint32_t value) {
        for (int k = 0; k < 4; ++k) out += static_cast<char>((value >> (bigEndian ? 8 * (3 - k) : 8 * k)) & 0xFF);
    };
    const auto count = static_cast<std::uint32_t>(pairs.size());
    const std::uint32_t sources = 28;
    const std::uint32_t translations = sources + 8 * count;
    std::uint32_t place = translations + 8 * count;
    std::string tables;
    std::string texts;
    for (int side = 0; side < 2; ++side) {
        for (const auto& pair : pairs) {
            const std::string& text = side == 0 ? pair.first : pair.second;
            word(tables, static_cast<std::uint32_t>(text.size()));
            word(tables, place);
            texts += text + '\0';
            place += static_cast<std::uint32_t>(text.size() + 1);
        }
    }
    std::string out;
    word(out, 0x950412de);
    word(out, 0);
    word(out, count);
    word(out, sources);
    word(out, translations);
    word(out, 0);  // no hash table
    word(out, 0);
    return out + tables + texts;
}

const std::vector<std::pair<std::string, std::string>> kPairs = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"map\x04"
     "AUBERGE",
     "INN"},
    {"VEUX", "WANT"},
    {std::string("une partie\0des parties", 22), std::string("a game\0games", 12)},
    {"map\x04", "a context without a text, which would stand for every empty text"},
};

TEST(MoFile, ReadsEveryEntryInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const auto entries = parseMoFile(moFile(kPairs, bigEndian));
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 3u);  // the header and the entry without a text are left out
        EXPECT_EQ((*entries)[0].context, "map");
        EXPECT_EQ((*entries)[0].source, "AUBERGE");
        EXPECT_EQ((*entries)[0].translation, "INN");
        EXPECT_EQ((*entries)[1].context, "");
        EXPECT_EQ((*entries)[1].translation, "WANT");
        EXPECT_EQ((*entries)[2].source, "une partie");
        EXPECT_EQ((*entries)[2].translation, "a game");
    }
}

TEST(MoFile, RefusesWhatIsNotAWholeFile) {
    const std::string good = moFile(kPairs);
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string textOutside = good;
    textOutside[28 + 8 * 2 + 7] = '\x7f';  // the place of a source text, far past the end
    std::string tooMany = good;
    tooMany[11] = '\x10';  // a count of entries the file cannot hold
    std::string newRevision = good;
    newRevision[6] = '\x02';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"shorter than its header", good.substr(0, 20)},
        {"cut in its tables", good.substr(0, 40)},
        {"cut in its texts", good.substr(0, good.size() - 10)},
        {"a wrong magic number", badMagic},
        {"a text outside the file", textOutside},
        {"more entries than it holds", tooMany},
        {"a major revision it does not know", newRevision},
        {"text, not a catalogue", "msgid \"VEUX\"\nmsgstr \"WANT\"\n"},
    };
    for (const auto& [label, bytes] : cases) EXPECT_FALSE(parseMoFile(bytes)) << label;
}

}  // namespace
}  // namespace grilou::test
