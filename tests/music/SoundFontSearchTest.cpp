// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/SoundFontSearch.h"

namespace grilou {
namespace {

namespace fs = std::filesystem;

// Lays out one-byte files in a scratch folder for each case and checks which one the search over
// folders a and b returns. A default-GM.sf2 in b beats another font in a; without it, folder order
// comes before name order, so a/FluidR3.sf2 beats b/aa.sf2.
TEST(SoundFontSearch, PrefersDefaultGmThenTheFirstSf2ByName) {
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("grilou-sf2-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Case {
        const char* what;
        std::vector<std::string> files;  // "dir/name", dirs a and b searched in that order
        std::string found;               // "" when none
    };
    const std::vector<Case> cases = {
        {"nothing installed", {}, ""},
        {"only other files", {"a/readme.txt", "b/x.sf3"}, ""},
        {"default in the second folder wins", {"a/zz.sf2", "b/default-GM.sf2"}, "b/default-GM.sf2"},
        {"first folder's fonts by name", {"a/zz.sf2", "a/FluidR3.sf2", "b/aa.sf2"}, "a/FluidR3.sf2"},
        {"second folder when the first has none", {"a/notes.txt", "b/TimGM6mb.sf2"}, "b/TimGM6mb.sf2"},
        {"a folder named .sf2 is not a font", {"a/dir.sf2/inner", "b/real.sf2"}, "b/real.sf2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        for (const std::string& file : c.files) {
            // For "a/dir.sf2/inner" this makes dir.sf2 itself a folder, which is what that case
            // needs.
            fs::create_directories((root / file).parent_path());
            std::ofstream(root / file) << "x";
        }
        // With nothing installed neither folder exists, so the search must also cope with missing
        // paths.
        const auto found = findSoundFont({(root / "a").string(), (root / "b").string()});
        if (c.found.empty()) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, (root / c.found).string());
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace grilou
