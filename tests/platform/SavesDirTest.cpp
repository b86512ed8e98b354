// SPDX-License-Identifier: GPL-3.0-or-later
// Which folder the saved games go to.

#include <gtest/gtest.h>

#include "platform/SavesDir.h"

namespace grilou {
namespace {

// Compares chooseSavesDir with a table of queries, which together fix the order of precedence: the
// option wins even in the script mode, which otherwise gives ".", then an absolute XDG_DATA_HOME,
// then the first absolute home.
TEST(SavesDir, ChosenFromOptionModeAndEnvironment) {
    struct Case {
        const char* label;
        SavesDirQuery query;
        const char* folder;
    };
    // Relative paths from the environment are skipped, not resolved: "home/u" falls through to
    // "/home/p". The trailing slash of "/x/" must not be doubled in the result.
    const Case cases[] = {
        {"option", {"/s", false, "/x", "/home/u", ""}, "/s"},
        {"option in the script mode", {"rel", true, "/x", "/home/u", ""}, "rel"},
        {"script mode", {"", true, "/x", "/home/u", ""}, "."},
        {"XDG_DATA_HOME", {"", false, "/x/", "/home/u", ""}, "/x/grilou/saves"},
        {"relative XDG_DATA_HOME is ignored", {"", false, "x", "/home/u", ""}, "/home/u/.local/share/grilou/saves"},
        {"home", {"", false, "", "/home/u", "/home/p"}, "/home/u/.local/share/grilou/saves"},
        {"relative home, the user's", {"", false, "", "home/u", "/home/p"}, "/home/p/.local/share/grilou/saves"},
        {"no home: no folder", {"", false, "", "", ""}, ""},
        {"relative homes: no folder", {"", false, "x", ".", "u"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseSavesDir(c.query), c.folder) << c.label;
}

}  // namespace
}  // namespace grilou
