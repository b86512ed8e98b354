// SPDX-License-Identifier: GPL-3.0-or-later
// The key names that the script mode reads, a recording writes and the key
// map takes: each name and its code lead to each other.

#include <gtest/gtest.h>

#include "host/Keys.h"
#include "platform/KeyNames.h"
#include "platform/settings/KeyMap.h"

namespace grilou {
namespace {

TEST(KeyNames, eachNameAndItsCodeLeadToEachOther) {
    for (const KeyName& key : keyNames()) {
        EXPECT_EQ(keyCodeNamed(key.name), *key.code) << key.name;
        EXPECT_EQ(nameOfKey(*key.code), key.name) << key.name;
    }
    for (char ch = '!'; ch < 127; ++ch) {
        const std::string code(1, ch);
        EXPECT_EQ(keyCodeNamed(code), code);
        EXPECT_EQ(nameOfKey(code), code);
    }
    EXPECT_EQ(nameOfKey(keys::kUp), "up");
    EXPECT_EQ(nameOfKey(" "), "space");
    for (const std::string& code :
         {std::string("\x01"), std::string("\x7f"), std::string("\x80"), std::string("\0G", 2)})
        EXPECT_FALSE(nameOfKey(code)) << int(code[0]);
    for (const char* word : {"", " ", "Up", "ab", "\x7f", "f13"}) EXPECT_FALSE(keyCodeNamed(word)) << word;
}

// The key map takes the named keys that are a printable character (the
// space), and no control key, whatever its name.
TEST(KeyNames, theKeyMapTakesOnlyPrintableKeys) {
    struct Case {
        const char* list;
        bool taken;
    };
    const Case cases[] = {{"space", true}, {"w k", true}, {"tab", false}, {"enter", false}, {"backspace", false}};
    for (const Case& c : cases) {
        KeyMap map;
        std::string error;
        EXPECT_EQ(map.assign(keys::kUp, c.list, error), c.taken) << c.list;
    }
}

}  // namespace
}  // namespace grilou
