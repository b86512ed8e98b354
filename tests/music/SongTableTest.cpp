// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "music/SongTable.h"

namespace grilou {
namespace {

// Looks up a table of stage numbers and checks the song each one gives, an empty result meaning
// that the current song goes on. Numbers outside the listed stages, among them zero, negatives and
// fractions such as 1.5, must give no song.
TEST(SongTable, SongOfEachStage) {
    struct Case {
        float stage;
        const char* song;  // nullptr: the song playing goes on
    };
    const Case cases[] = {
        {1, "debut.mid"},     {2, "foret.mid"},     {3, nullptr},      {8, nullptr},      {9, "foret.mid"},
        {10, "village1.mid"}, {11, "village1.mid"}, {12, "foret.mid"}, {13, nullptr},     {18, nullptr},
        {19, "foret.mid"},    {100, "maison.mid"},  {200, "shop.mid"}, {300, "shop.mid"}, {400, "maison.mid"},
        {500, "shop.mid"},    {0, nullptr},         {1.5f, nullptr},   {20, nullptr},     {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const auto song = songForStage(c.stage);
        if (c.song) {
            // A failed assertion leaves the test here, so the next line never dereferences an
            // empty optional.
            ASSERT_TRUE(song.has_value());
            EXPECT_EQ(*song, c.song);
        } else {
            EXPECT_FALSE(song.has_value());
        }
    }
}

}  // namespace
}  // namespace grilou
