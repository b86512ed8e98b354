// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stage maps as the game sees them: a stage file printed on the 80x25
// text screen, and the outcome of the game's own step rules on it. The map
// checker walks every map with these rules to prove that the hero stays
// inside, that no wall is ever blanked away and that everyone can be met.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "stages/StepOutcome.h"

namespace datatools {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

using Cell = grilou::MapCell;
using Dir = grilou::Direction;
const char* dirName(Dir d);
constexpr std::array<Dir, 4> kAllDirs = {Dir::Right, Dir::Left, Dir::Up, Dir::Down};

// Glyphs the hero never enters, and glyphs that some step tests (people,
// services, doors, the dragon): the game's own step rules.
using grilou::isActor;
using grilou::isSolid;

// Problems with the bytes of a stage file: line ends, lengths, control codes.
std::vector<std::string> checkFileFormat(std::string_view bytes);

// The text screen after the stage is drawn (rows 1..25, columns 1..80).
class Screen {
public:
    Screen();
    std::uint8_t at(Cell c) const;
    void set(Cell c, std::uint8_t g);
    static bool onScreen(Cell c);

private:
    std::array<std::array<std::uint8_t, kScreenCols + 1>, kScreenRows + 1> cells_{};
};

// Prints a stage file's lines from row 1, as the loader does, and adds the
// mark the game draws over the map each time the stage starts.
Screen drawStage(int stage, std::string_view bytes);

// What one arrow key does to a hero standing on a cell: the game's step
// outcome, with a step that reads off the screen reported as such.
struct Outcome {
    enum Kind {
        Move,      // walks into an empty cell
        Blocked,   // solid glyph: nothing happens
        Halt,      // stopped, talked to or served: stays, the cell behind is blanked
        Exit,      // side exit on row 6
        Door,      // stage change through a door letter
        Boss,      // the dragon fight
        Erase,     // walks onto a glyph this direction does not test, wiping it
        OffScreen  // the step reads a cell that is not on the screen
    };
    Kind kind = Blocked;
    Cell cell;               // Move/Erase: the new cell; Halt: the blanked cell behind
    std::uint8_t glyph = 0;  // the glyph that acted (Halt, Door, Boss, Erase)
    int newStage = 0;        // Exit, Door
    Cell arrival;            // Exit, Door
    bool talks = false;      // Halt: a talk or a service rather than a plain stop
};

Outcome heroStep(const Screen& screen, int stage, Cell hero, Dir dir);

// How the world is meant to be put together, stage by stage.
struct CastMember {
    std::uint8_t glyph = 0;
    std::optional<Cell> at;  // where it must stand, when that is fixed
    // Directions whose step makes it act as it should (talk, service, door, fight).
    std::vector<Dir> fires;
};

struct StageRules {
    int stage = 0;
    std::vector<Cell> entries;  // where the hero may appear on this stage
    bool leftExit = false;
    bool rightExit = false;
    std::vector<CastMember> cast;
    struct Rect {
        int top, left, bottom, right;
    };
    std::vector<Rect> overlays;  // areas that other screens blank over the map
};

// The rules of this game's 24 stages.
std::vector<StageRules> worldRules();
const std::vector<int>& stageNumbers();
std::string stageFileName(int stage);

struct StageReport {
    std::vector<std::string> problems;
    // Every actor met on the stage, and the cells from which it acts as meant.
    std::map<std::uint8_t, std::vector<Cell>> actorCells;
    std::vector<std::pair<Cell, Outcome>> transitions;  // exits and doors used
    std::set<Cell> reachable;                           // every cell the hero can stand on
    std::map<Cell, int> walkFrom;                       // which entry's walk reached each cell (from 1)
};

// Walks one stage from its entries and checks it against its rules.
StageReport checkStage(const Screen& screen, const StageRules& rules);

struct WorldReport {
    std::vector<std::string> problems;
    std::map<int, StageReport> stages;
};

// Checks every stage (files by stage number) and the journey through them
// from the hero's first cell on stage 1.
WorldReport checkWorld(const std::map<int, std::string>& files);

}  // namespace datatools
