// SPDX-License-Identifier: GPL-3.0-or-later
// The map checker must catch each way a map can break the game; these small
// stages each carry one such fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Cp437.h"
#include "StageMap.h"

using namespace datatools;

namespace {

// A stage file from UTF-8 rows, with CR LF line ends.
std::string stageFile(const std::vector<std::string>& rows) {
    std::string out;
    // Each character becomes one byte, so a wall that takes three bytes in UTF-8 still fills one
    // column. The result is dereferenced unchecked, so rows may hold only characters that have a
    // code.
    for (const auto& r : rows) out += *utf8ToCodes(r) + "\r\n";
    return out;
}

// Looks for a fragment in any of the problems, so a test depends on a few words of the message and
// not on its order or full wording.
bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

// A closed room; the hero enters at (3, 3).
StageRules roomRules(std::vector<CastMember> cast = {}) {
    // Cells are row first, then column, both counted from 1. The overlay starts at row 17, where
    // the talk box case below puts its stray wall.
    StageRules r;
    r.stage = 300;
    r.entries = {{3, 3}};
    r.cast = std::move(cast);
    r.overlays = {{17, 1, 23, 50}};
    return r;
}

std::vector<std::string> problemsOf(const std::vector<std::string>& rows, const StageRules& rules) {
    return checkStage(drawStage(rules.stage, stageFile(rows)), rules).problems;
}

}  // namespace

// The half blocks on both sides of T bar the way from left and right, which leaves the step up
// from below, the one direction its cast entry allows.
TEST(StageChecker, SoundRoomWithCounterPasses) {
    const auto problems = problemsOf({"██████████", "█  ▄T▄   █", "█        █", "█        █", "██████████"},
                                     roomRules({{'T', std::nullopt, {Dir::Up}}}));
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(StageChecker, CatchesEachFault) {
    struct Case {
        const char* fault;
        std::vector<std::string> rows;
        std::vector<CastMember> cast;
        const char* expected;
    };
    // Map and cast are varied apart from each other: P stands in a room whose cast is empty, while
    // the T that is never met is in the cast but nowhere in the rows.
    const std::vector<Case> cases = {
        {"gap in the top wall lets the hero read row 0",
         {"███ ██████", "█        █", "█        █", "██████████"},
         {},
         "off the screen"},
        {"a stop blanks the wall behind the hero",
         {"████████", "█      █", "█   X █", "█      █", "████████"},
         {{'X', std::nullopt, {Dir::Up}}},
         "the wall"},
        {"the innkeeper can be walked onto from the side",
         {"██████████", "█   T    █", "█        █", "██████████"},
         {{'T', std::nullopt, {Dir::Up}}},
         "wipes it out"},
        {"a door of a house met from above",
         {"██████████", "█        █", "█   u    █", "█        █", "██████████"},
         {{'u', std::nullopt, {Dir::Down}}},
         "not its side"},
        {"someone who has no part on this stage",
         {"██████████", "█  ▄P▄   █", "█        █", "██████████"},
         {},
         "no part here"},
        {"a person no step can reach",
         {"██████████", "█        █", "█        █", "██████████"},
         {{'T', std::nullopt, {Dir::Up}}},
         "never be met"},
        {"decoration on the floor is trampled",
         {"██████████", "█  *     █", "█        █", "██████████"},
         {},
         "walks over"},
        {"a wall inside the talk box area",
         {"██████████", "█        █", "█        █", "██████████", "", "", "", "", "", "", "", "", "", "", "", "", "█"},
         {},
         "blank"},
    };
    for (const auto& c : cases) {
        const auto problems = problemsOf(c.rows, roomRules(c.cast));
        // Other problems may be reported for the same room; only the expected one is looked for.
        EXPECT_TRUE(mentions(problems, c.expected)) << c.fault;
    }
}

TEST(StageChecker, ExitsOnlyWhereTheWorldGoesOn) {
    // Row 6 is open at both ends, so the hero can walk to either side of the screen and both exits
    // come into play.
    const std::vector<std::string> corridor = {
        "████████████████████████", "█                      █",  "█ ███████████████████  █", "█ █                 █  █",
        "█ █                 █  █", "                         ", "████████████████████████"};
    StageRules r;
    r.stage = 19;  // the last stage: its right side leads nowhere
    r.entries = {{6, 3}};
    // Only the left side is declared to lead on, so the same open row must give a problem on the
    // right and none on the left.
    r.leftExit = true;
    const auto problems = checkStage(drawStage(19, stageFile(corridor)), r).problems;
    EXPECT_TRUE(mentions(problems, "right side exit fires"));
    // A check for absence passes for any words that do not match, so this fragment has to follow
    // the checker's own wording.
    EXPECT_FALSE(mentions(problems, "left side exit at (6, 2) cannot"));
}

TEST(StageChecker, StepRulesFollowTheGameOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Cell hero;
        Dir dir;
        Outcome::Kind kind;
        int newStage;
    };
    const std::string blank(30, ' ');
    // Five blank rows push the given one down to row 6, the row on which the side exits fire.
    auto withRow6 = [&](const std::string& row) {
        return std::vector<std::string>{blank, blank, blank, blank, blank, row};
    };
    // The hero's cell is the one he stands on before the step. In the first case the wall is in
    // column 24 and he steps right from column 23, yet the exit wins over the wall. The dragon in
    // column 3 is fought from column 2 going right, but erased from column 4 going left.
    const std::vector<Case> cases = {
        {"exit fires at (6, 23) even into a wall",
         withRow6(std::string(23, ' ') + "█"),
         {6, 23},
         Dir::Right,
         Outcome::Exit,
         11},
        {"an X turns the hero back onto the exit cell",
         withRow6(std::string(24, ' ') + "X"),
         {6, 24},
         Dir::Right,
         Outcome::Exit,
         11},
        {"the dragon only fights from the left", withRow6("  ☼"), {6, 4}, Dir::Left, Outcome::Erase, 0},
        {"the dragon, walked into from the left", withRow6("  ☼"), {6, 2}, Dir::Right, Outcome::Boss, 0},
        {"F talks when stepped into going left", withRow6("   F"), {6, 5}, Dir::Left, Outcome::Halt, 0},
        {"F is erased by a step going up", {blank, blank, "    F"}, {4, 5}, Dir::Up, Outcome::Erase, 0},
        {"C is erased by a step going down", {blank, blank, "    C"}, {2, 5}, Dir::Down, Outcome::Erase, 0},
        {"the stairs lead up to stage 100", {blank, blank, "    °"}, {4, 5}, Dir::Up, Outcome::Door, 100},
        {"b going down leads to stage 10", {blank, blank, "    b"}, {2, 5}, Dir::Down, Outcome::Door, 10},
        {"c going down leads to stage 11", {blank, blank, "    c"}, {2, 5}, Dir::Down, Outcome::Door, 11},
    };
    for (const auto& c : cases) {
        const Outcome o = heroStep(drawStage(10, stageFile(c.rows)), 10, c.hero, c.dir);
        EXPECT_EQ(o.kind, c.kind) << c.what;
        // A zero marks the cases that lead to no other stage, and the stage number is then left
        // unchecked.
        if (c.newStage) {
            EXPECT_EQ(o.newStage, c.newStage) << c.what;
        }
    }
}

TEST(StageChecker, FileFormatFaults) {
    struct Case {
        std::string bytes;
        const char* expected;
    };
    std::string tooMany;
    // Each line is short and properly ended, so nothing but their number can be at fault.
    for (int i = 0; i < 24; ++i) tooMany += "x\r\n";
    const std::vector<Case> cases = {
        {"ab\ncd\r\n", "line feed without carriage return"},
        {"ab\rcd\r\n", "carriage return without line feed"},
        {std::string(81, 'x') + "\r\n", "81 bytes"},
        {"a\x07"
         "b\r\n",
         "control code 7"},
        {"abc", "no CR LF"},
        {tooMany, "24 lines"},
    };
    for (const auto& c : cases) EXPECT_TRUE(mentions(checkFileFormat(c.bytes), c.expected)) << c.expected;
    // Codes 5, 6, 1 and 15 are below 32 but draw as symbols in code page 437, so they must pass
    // where code 7 is refused.
    EXPECT_TRUE(checkFileFormat("\x05\x06\x01\x0F\xDB\xDC\r\n").empty());
}
