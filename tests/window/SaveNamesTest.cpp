// SPDX-License-Identifier: GPL-3.0-or-later
// The names the pad types into the save prompts, and where screenshots go.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/PosixFiles.h"
#include "platform/window/SaveNames.h"
#include "platform/window/Screenshots.h"

namespace grilou::window {
namespace {

// Checks the pure naming rules on tables of cases, and the choice of the screenshots folder on a
// real temporary home. The save cases feed the same list to both functions, since the next number
// looks at names alone while the newest save goes by the number beside each name. The folder cases
// go from parsing a user-dirs text to finding that file on disk.
TEST(PadSaveNames, SavingTakesTheNextNumberLoadingTheNewestSave) {
    struct Case {
        std::vector<SaveFileSeen> saves;
        std::string next;
        std::optional<std::string> newest;
    };
    // In the second case the next name follows the highest number, 7 + 1 = 8, though GRILOU7 is
    // the oldest of the three; moi is the newest with 9.
    const Case cases[] = {
        {{}, "GRILOU1", std::nullopt},
        {{{"GRILOU1.grl", 5}, {"GRILOU7.grl", 3}, {"moi.grl", 9}}, "GRILOU8", "moi"},
        // Not "GRILOU<digits>.grl", or past nine digits: no number of ours.
        {{{"GRILOUX.grl", 1}, {"GRILOU2.txt", 2}, {"GRILOU.grl", 3}, {"GRILOU1234567890.grl", 4}},
         "GRILOU1",
         "GRILOU1234567890"},
        // What a pad cannot type, or no saved game at all, is passed over.
        {{{"été.grl", 9}, {".cache.grl", 9}, {"notes.txt", 9}, {"GRILOU2.grl", 1}}, "GRILOU3", "GRILOU2"},
        // Saved in the same moment: the first by name.
        {{{"b.grl", 4}, {"a.grl", 4}}, "GRILOU1", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextSaveName(c.saves), c.next);
        EXPECT_EQ(newestSaveName(c.saves), c.newest);
    }
}

TEST(Screenshots, ThePicturesFolderIsTheUserDirsOneElseHomesPictures) {
    struct Case {
        std::string file;
        std::string folder;
    };
    // Leading and trailing blanks around an assignment are accepted, a relative folder falls back
    // to Pictures, and the last of two assignments wins.
    const Case cases[] = {
        {"", "/home/g/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Images\"\n", "/home/g/Images"},
        {"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n  XDG_PICTURES_DIR=\"/srv/photos\"  \n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", "/home/g/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/g/B"},
    };
    for (const Case& c : cases) EXPECT_EQ(picturesDirFrom(c.file, "/home/g"), c.folder) << c.file;
}

TEST(Screenshots, NoUsableHomeIsNoFolderAndARelativeConfigIsIgnored) {
    char pattern[] = "/tmp/grilou-shots-XXXXXX";
    // mkdtemp writes the name it made over the X's, so the pattern must be a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string home = pattern;
    std::filesystem::create_directories(home + "/.config");
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Images\"\n";
    PosixFiles files;
    EXPECT_EQ(screenshotsFolder("", "", files), "");
    EXPECT_EQ(screenshotsFolder("/no/such/config", "", files), "");
    // The relative config path gives way to the home's own .config, whose file names Images; the
    // absolute one below is kept, has no file, and so yields Pictures.
    EXPECT_EQ(screenshotsFolder("relative/config", home, files), home + "/Images/grilou");
    EXPECT_EQ(screenshotsFolder("/no/such/config", home, files), home + "/Pictures/grilou");
    std::filesystem::remove_all(home);
}

TEST(Screenshots, NamesCarryTheDateAndTimeAndNeverRepeat) {
    std::tm at{};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 prints as 12.
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 25;
    at.tm_hour = 14;
    at.tm_min = 3;
    at.tm_sec = 9;
    EXPECT_EQ(screenshotName(at, 1), "grilou-2026-12-25-14-03-09.png");
    EXPECT_EQ(screenshotName(at, 2), "grilou-2026-12-25-14-03-09-2.png");
}

}  // namespace
}  // namespace grilou::window
