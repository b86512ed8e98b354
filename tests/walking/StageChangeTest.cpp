// SPDX-License-Identifier: GPL-3.0-or-later
// The ways between stages: the row-6 side exits along the corridor of stages
// and the doors into the houses and shops, with their arrival cells, their
// redraws and the songs they ask for.

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "walking/Walk.h"

namespace grilou::test {
namespace {

constexpr int kRows = 12;
constexpr int kCols = 30;

// The doors each fixture stage holds. Stage 1 has its house door in the wall
// above the start cell; the houses and shops have their way out right below
// their arrival cell (8, 14).
std::vector<Placed> doorsOf(int stage) {
    switch (stage) {
    case 1: return {{1, 4, "°"}};
    case 10: return {{7, 8, "b"}, {7, 18, "u"}};
    case 11: return {{7, 8, "q"}, {7, 18, "c"}};
    case 100: return {{9, 14, "°"}};
    case 200: return {{9, 14, "b"}};
    case 300: return {{9, 14, "u"}};
    case 400: return {{9, 14, "q"}};
    case 500: return {{9, 14, "c"}};
    default: return {};
    }
}

struct World : ::testing::Test {
    GameFixture data;
    World() {
        for (int stage = 1; stage <= 19; ++stage) data.stage(stage, walledRoom(kRows, kCols, doorsOf(stage)));
        for (int stage : {100, 200, 300, 400, 500}) data.stage(stage, walledRoom(kRows, kCols, doorsOf(stage)));
    }

    // The screen a stage shows with the hero at (row, col): its map, the
    // hero, and the dark blue door mark on stage 10; nothing else.
    static std::vector<std::string> expectedScreen(int stage, int row, int col) {
        auto placed = doorsOf(stage);
        if (stage == 10) placed.push_back({7, 8, "b"});
        placed.push_back({row, col, "☻"});
        auto lines = walledRoom(kRows, kCols, placed);
        for (auto& line : lines) line += std::string(80 - kCols, ' ');
        lines.resize(25, std::string(80, ' '));
        return lines;
    }
};

// Keys from the start cell of stage 1 along the corridor, right exit after
// right exit, to the arrival cell (6, 3) of the given stage.
std::string corridorTo(int stage) {
    std::string script = walkFromStart(6, 23) + "key right\nwait 0.2\n";
    for (int s = 2; s < stage; ++s) script += walk(6, 3, 6, 23) + "key right\nwait 0.2\n";
    return script;
}

std::vector<std::string> songs(std::initializer_list<const char*> files) {
    std::vector<std::string> lines;
    for (const char* file : files) {
        lines.push_back(std::string("music load midi\\") + file);
        lines.emplace_back("music start");
    }
    return lines;
}

// The "music ..." lines between the n-th and the n+1-th "end music".
std::vector<std::string> musicAnswer(const ScriptResult& run, int n) {
    std::vector<std::string> answer;
    int seen = 0;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        if (line == "end music") ++seen;
        else if (seen == n && line.rfind("music ", 0) == 0) answer.push_back(line);
    }
    return answer;
}

TEST_F(World, SideExitsAlongTheCorridor) {
    auto run = data.run(walkFromStart(6, 23) + "music\nkey right\nwait 0.2\nscreen\ncursor\nstate\nmusic\n" +
                        walk(6, 3, 6, 23) + "key right\nwait 0.2\nmusic\n" +  // 2 -> 3: no song of its own
                        walk(6, 3, 6, 2) + "key left\nwait 0.2\nscreen\ncursor\nstate\nmusic\n" +
                        "key right\nwait 0.2\ncursor\nstate\nmusic\n");
    EXPECT_EQ(run.screen(0), expectedScreen(2, 6, 3));
    EXPECT_EQ(run.field("stage", 0), "2");
    EXPECT_EQ(run.field("heroRow", 0), "6");
    EXPECT_EQ(run.field("heroCol", 0), "3");
    EXPECT_EQ(musicAnswer(run, 1), songs({"foret.mid"}));
    EXPECT_EQ(musicAnswer(run, 2), songs({}));
    // Left from stage 3 back to stage 2, arriving at (6, 23); right at once leads on to 3.
    EXPECT_EQ(run.screen(1), expectedScreen(2, 6, 23));
    EXPECT_EQ(run.field("stage", 1), "2");
    EXPECT_EQ(run.field("heroCol", 1), "23");
    EXPECT_EQ(musicAnswer(run, 3), songs({"foret.mid"}));
    EXPECT_EQ(run.field("stage", 2), "3");
    EXPECT_EQ(musicAnswer(run, 4), songs({}));
    EXPECT_EQ(run.lines("cursor "), (std::vector<std::string>{"cursor 6 3", "cursor 6 23", "cursor 6 3"}));
}

TEST_F(World, IntoTheVillageFromTheForest) {
    auto run = data.run(corridorTo(8) + walk(6, 3, 6, 23) + "music\nkey right\nwait 0.2\nmusic\n" + walk(6, 3, 6, 23) +
                        "key right\nwait 0.2\nscreen\n" + cellQuery(7, 8) + "music\n");
    EXPECT_EQ(musicAnswer(run, 1), songs({"foret.mid"}));  // 8 -> 9 starts the forest song again
    EXPECT_EQ(run.screen(0), expectedScreen(10, 6, 3));
    EXPECT_EQ(run.lines("cell "), std::vector<std::string>{"cell 7 8 98 1"});
    EXPECT_EQ(musicAnswer(run, 2), songs({"village1.mid"}));
}

struct DoorCase {
    const char* name;
    int street;   // 10 or 11
    int doorCol;  // the door's column on row 7 of that stage
    int house;
    const char* houseSong;
    std::vector<const char*> backSongs;
};

// A failing case names itself instead of dumping its bytes.
void PrintTo(const DoorCase& door, std::ostream* out) { *out << door.name; }

class Doors : public World, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Doors, InAndOutAgain) {
    const DoorCase& door = GetParam();
    std::string script = corridorTo(door.street) + walk(6, 3, 8, door.doorCol, Route::ColumnFirst) +
                         "music\nkey up\nscreen\ncursor\nstate\nmusic\n"
                         "key down\nscreen\ncursor\nstate\nmusic\n" +
                         cellQuery(7, 8);
    auto run = data.run(script);
    EXPECT_EQ(run.screen(0), expectedScreen(door.house, 8, 14));
    EXPECT_EQ(run.field("stage", 0), std::to_string(door.house));
    EXPECT_EQ(musicAnswer(run, 1), songs({door.houseSong}));
    // Back down: on the street again, right under the door.
    EXPECT_EQ(run.screen(1), expectedScreen(door.street, 8, door.doorCol));
    EXPECT_EQ(run.field("stage", 1), std::to_string(door.street));
    EXPECT_EQ(run.field("heroRow", 1), "8");
    EXPECT_EQ(run.field("heroCol", 1), std::to_string(door.doorCol));
    std::vector<std::string> back;
    for (const char* song : door.backSongs) {
        auto lines = songs({song});
        back.insert(back.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(musicAnswer(run, 2), back);
    EXPECT_EQ(run.lines("cursor "),
              (std::vector<std::string>{"cursor 8 14", "cursor 8 " + std::to_string(door.doorCol)}));
    EXPECT_EQ(run.lines("cell "), std::vector<std::string>{door.street == 10 ? "cell 7 8 98 1" : "cell 7 8 113 10"});
}

INSTANTIATE_TEST_SUITE_P(Walking, Doors,
                         ::testing::Values(DoorCase{"b", 10, 8, 200, "shop.mid", {"village1.mid"}},
                                           DoorCase{"u", 10, 18, 300, "shop.mid", {"village1.mid"}},
                                           DoorCase{"q", 11, 8, 400, "maison.mid", {"pokeash.mid", "village1.mid"}},
                                           DoorCase{"c", 11, 18, 500, "shop.mid", {"pokeash.mid", "village1.mid"}}),
                         [](const auto& named) { return std::string(named.param.name); });

// The house door of stage 1 pauses for a tenth of a second before the house
// is drawn; the way out leads to (8, 12), not to the start cell.
TEST_F(World, HouseDoorOfTheFirstStage) {
    auto run = data.run("music\nkey up\nscreen\nwait 0.05\nscreen\nwait 0.1\nscreen\ncursor\nstate\nmusic\n"
                        "key down\nscreen\ncursor\nstate\nmusic\n");
    EXPECT_EQ(run.screen(0), expectedScreen(1, 2, 4));
    EXPECT_EQ(run.screen(1), expectedScreen(1, 2, 4));
    EXPECT_EQ(run.screen(2), expectedScreen(100, 8, 14));
    EXPECT_EQ(run.field("stage", 0), "100");
    EXPECT_EQ(musicAnswer(run, 1), songs({"maison.mid"}));
    EXPECT_EQ(run.screen(3), expectedScreen(1, 8, 12));  // no second hero at (2, 4)
    EXPECT_EQ(run.field("stage", 1), "1");
    EXPECT_EQ(run.field("heroRow", 1), "8");
    EXPECT_EQ(run.field("heroCol", 1), "12");
    EXPECT_EQ(musicAnswer(run, 2), songs({"debut.mid"}));
    EXPECT_EQ(run.lines("cursor "), (std::vector<std::string>{"cursor 8 14", "cursor 8 12"}));
}

// Doors work up or down only; sideways the hero walks over them.
TEST_F(World, DoorsAreFloorSideways) {
    auto run = data.run(corridorTo(10) + walk(6, 3, 7, 7, Route::ColumnFirst) + "key right right\nwait 0.2\nstate\n" +
                        cellQuery(7, 8));
    EXPECT_EQ(run.field("stage"), "10");
    EXPECT_EQ(run.lines("cell "), std::vector<std::string>{"cell 7 8 32 15"});
}

// Past the last stage lies an empty screen, and the way back.
TEST_F(World, BeyondTheLastStageAndBack) {
    auto run = data.run(corridorTo(19) + walk(6, 3, 6, 23) + "key right\nwait 0.2\nscreen\nstate\n" +
                        "key left left\nwait 0.2\nscreen\nstate\n");
    auto empty = std::vector<std::string>(25, std::string(80, ' '));
    empty[5] = "  ☻" + std::string(77, ' ');
    EXPECT_EQ(run.screen(0), empty);
    EXPECT_EQ(run.field("stage", 0), "20");
    EXPECT_EQ(run.screen(1), expectedScreen(19, 6, 23));
    EXPECT_EQ(run.field("stage", 1), "19");
}

}  // namespace
}  // namespace grilou::test
