// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz target's seed files (saved games named .txt so they are kept
// in the repository), read through the same property in every
// test run: the real files load, the broken ones are refused.

#include <gtest/gtest.h>

#include <set>

#include "fuzz/SavedGameProperty.h"
#include "pause/PauseTestFiles.h"

namespace grilou::test {
namespace {

TEST(SavedGameCorpus, SeedsHoldTheReadersProperty) {
    const std::set<std::string> refused = {"short.txt", "offscreen.txt"};
    std::size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GRILOU_FUZZ_CORPUS)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(checkSavedGameBytes(fileBytes(entry.path())), !refused.contains(name)) << name;
        ++seen;
    }
    EXPECT_GE(seen, 8u);
}

}  // namespace
}  // namespace grilou::test
