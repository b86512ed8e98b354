// SPDX-License-Identifier: GPL-3.0-or-later
// Where the data is found, for an installed, moved, built or pointed-at game.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/DataDir.h"
#include "platform/lang/Messages.h"
#include "support/CaseName.h"

namespace grilou {
namespace {

// Checks which data folder findDataDir chooses, without touching the disk. Each case gives a query
// and the folders that exist, with or without data; two lambdas answer the lookup's questions from
// those sets. A success must name the folder and leave the error empty, while a failure must leave
// the folder empty and give a message holding the expected words.
struct LookupCase {
    const char* label;
    // The rows fill it in this order: the --data folder, the GRILOU_DATA folder, the program's
    // path, and the marker's data folder.
    DataDirQuery query;
    std::set<std::string> foldersWithData;
    std::set<std::string> emptyFolders;  // folders without the data
    const char* found;                   // the folder chosen, or null when the lookup fails
    const char* errorNames;              // when it fails: a part of the message
};

// From /opt/g/bin/grilou the prefix is /opt/g, where share/games/grilou is preferred to
// share/grilou, and the marker's folder comes after both. A folder named by the option or the
// environment is taken even without data, and one that is not a folder fails the lookup with no
// fallback. Beside the program, a folder without data is passed over.
const LookupCase kCases[] = {
    {"games layout", {"", "", "/usr/games/grilou", ""}, {"/usr/share/games/grilou"}, {}, "/usr/share/games/grilou", ""},
    {"plain layout", {"", "", "/opt/g/bin/grilou", ""}, {"/opt/g/share/grilou"}, {}, "/opt/g/share/grilou", ""},
    {"games layout first",
     {"", "", "/opt/g/bin/grilou", ""},
     {"/opt/g/share/grilou", "/opt/g/share/games/grilou"},
     {},
     "/opt/g/share/games/grilou",
     ""},
    {"moved prefix",
     {"", "", "/home/u/moved/bin/grilou", ""},
     {"/opt/g/share/grilou", "/home/u/moved/share/grilou"},
     {},
     "/home/u/moved/share/grilou",
     ""},
    {"build folder", {"", "", "/src/build/src/grilou", "/src/data"}, {"/src/data"}, {}, "/src/data", ""},
    {"installed beats the marker",
     {"", "", "/p/bin/grilou", "/src/data"},
     {"/src/data", "/p/share/grilou"},
     {},
     "/p/share/grilou",
     ""},
    {"no marker, no source tree", {"", "", "/usr/bin/grilou", ""}, {"/src/data"}, {}, nullptr, "--data DIR"},
    {"stale marker", {"", "", "/src/build/src/grilou", "/gone/data"}, {}, {}, nullptr, "--data DIR"},
    {"data option", {"/d", "", "/usr/games/grilou", ""}, {"/d", "/usr/share/games/grilou"}, {}, "/d", ""},
    {"data option, a folder without data",
     {"/tmp", "", "/usr/games/grilou", ""},
     {"/usr/share/games/grilou"},
     {"/tmp"},
     "/tmp",
     ""},
    {"data option not a folder",
     {"/nowhere", "", "/usr/games/grilou", ""},
     {"/usr/share/games/grilou"},
     {},
     nullptr,
     "le dossier de données /nowhere (donné par --data) n'est pas un dossier"},
    {"relative data option", {"mydata", "", "", ""}, {"mydata"}, {}, "mydata", ""},
    {"environment", {"", "/e", "/usr/games/grilou", ""}, {"/e", "/usr/share/games/grilou"}, {}, "/e", ""},
    {"environment, a folder without data",
     {"", "/e", "/usr/games/grilou", ""},
     {"/usr/share/games/grilou"},
     {"/e"},
     "/e",
     ""},
    {"environment not a folder",
     {"", "/e", "/usr/games/grilou", ""},
     {"/usr/share/games/grilou"},
     {},
     nullptr,
     "le dossier de données /e (donné par GRILOU_DATA) n'est pas un dossier"},
    {"beside the program, a folder without data",
     {"", "", "/usr/games/grilou", "/src/data"},
     {"/src/data"},
     {"/usr/share/games/grilou"},
     "/src/data",
     ""},
    {"option beats environment", {"/d", "/e", "", ""}, {"/d", "/e"}, {}, "/d", ""},
    {"no program path", {"", "", "", ""}, {"/usr/share/games/grilou"}, {}, nullptr, "--data DIR"},
};

// Shown by the test names in place of the case's bytes.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.label; }

class DataDirLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(DataDirLookup, FindsTheRightFolder) {
    const LookupCase& c = GetParam();
    const auto holdsData = [&](const std::string& dir) { return c.foldersWithData.contains(dir); };
    // A folder with data is a folder too, so a case need not list it in both sets.
    const auto isFolder = [&](const std::string& dir) { return holdsData(dir) || c.emptyFolders.contains(dir); };
    const DataDirFound result = findDataDir(c.query, holdsData, isFolder);
    if (c.found) {
        EXPECT_EQ(result.dir, c.found);
        EXPECT_EQ(result.error, "");
    } else {
        EXPECT_EQ(result.dir, "");
        // The message leaves a place for the folder's name, so it is filled in before the search;
        // otherwise the cases that expect /nowhere or /e in the text could not match.
        const std::string said = fillValues(result.error, {result.folder});
        EXPECT_NE(said.find(c.errorNames), std::string::npos) << said;
    }
}

// A row added to kCases becomes a test of its own with no other change.
INSTANTIATE_TEST_SUITE_P(Cases, DataDirLookup, ::testing::ValuesIn(kCases), test::NamedByLabel{});

}  // namespace
}  // namespace grilou
