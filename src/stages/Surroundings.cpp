// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/Surroundings.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "console/Console.h"
#include "console/Glyphs.h"
#include "console/ScreenModel.h"
#include "game/GameContext.h"

namespace grilou {

namespace {

using spoken::Thing;

// More steps than any row or column holds: a walk this long has left the map.
constexpr int kLongestWalk = kTextCols;

// The default takes in the villagers' talks and the plain Stop, so an "X" met from the side is
// also spoken of as a person.
Thing thingHalting(StepAction action) {
    switch (action) {
    case StepAction::MotherTalk: return Thing::Mother;
    case StepAction::Inn: return Thing::Inn;
    case StepAction::WeaponShop: return Thing::WeaponShop;
    case StepAction::GoldenBow: return Thing::BowShop;
    default: return Thing::Person;
    }
}

Thing thingLeaving(StepAction action) {
    if (action == StepAction::Boss) return Thing::Dragon;
    return action == StepAction::Door ? Thing::Door : Thing::StageExit;
}

constexpr std::array kDirections{Direction::Right, Direction::Left, Direction::Up, Direction::Down};

unsigned directionBit(Direction direction) { return 1U << static_cast<unsigned>(direction); }

// A way out the hero can walk to: a door or a stage exit that a step from
// `at` goes through, or a passage he stands in at `at`; `steps` counts the
// arrow presses, the leaving step included. `firstSteps` holds a bit for
// each direction that some shortest walk to it starts with.
struct WayOut {
    Thing thing = Thing::Door;
    MapCell at;
    int steps = 0;
    unsigned firstSteps = 0;
};

bool sameWayOut(const WayOut& a, const WayOut& b) { return a.thing == b.thing && a.at == b.at && a.steps == b.steps; }

bool isWallStep(const StepOutcome& outcome) {
    return outcome.kind == StepOutcome::Kind::Blocked && !spoken::isTree(outcome.target);
}

// An opening in a wall: walls on both sides of the cell along the wall's
// line, free steps on both sides across it, and no wall beside those two
// cells (which would make it a corridor rather than a gap).
bool isPassage(MapCell cell, const CellReader& cellAt) {
    const auto walled = [&cellAt](MapCell at, Direction a, Direction b) {
        return isWallStep(stepOutcome(at, a, cellAt)) && isWallStep(stepOutcome(at, b, cellAt));
    };
    const auto gap = [&](Direction along, Direction backAlong, Direction across, Direction backAcross) {
        const auto openSide = [&](Direction side) {
            return stepOutcome(cell, side, cellAt).kind == StepOutcome::Kind::Move &&
                   !walled(stepTarget(cell, side), along, backAlong);
        };
        return walled(cell, along, backAlong) && openSide(across) && openSide(backAcross);
    };
    return gap(Direction::Left, Direction::Right, Direction::Up, Direction::Down) ||
           gap(Direction::Up, Direction::Down, Direction::Left, Direction::Right);
}

std::size_t cellIndex(MapCell cell) { return static_cast<std::size_t>((cell.row - 1) * kTextCols + (cell.col - 1)); }

// Every way out, found by walking the screen from the hero breadth first
// with the step outcome the game acts on: a step that walks on moves, one
// that leaves through a door or a stage exit is a way out, anything else
// (a wall, a tree, a talk, the dragon, the screen's edge) goes nowhere.
std::vector<WayOut> waysOutFrom(MapCell hero, const CellReader& cellAt) {
    constexpr int kUnvisited = -1;
    std::array<int, static_cast<std::size_t>(kTextRows * kTextCols)> steps{};
    std::array<unsigned, static_cast<std::size_t>(kTextRows * kTextCols)> firstSteps{};
    steps.fill(kUnvisited);
    steps[cellIndex(hero)] = 0;
    std::deque<MapCell> toWalk{hero};
    std::vector<WayOut> found;
    while (!toWalk.empty()) {
        const MapCell at = toWalk.front();
        toWalk.pop_front();
        // Every walk one step shorter is done: the bits of this cell are whole.
        const int here = steps[cellIndex(at)];
        const unsigned bits = firstSteps[cellIndex(at)];
        if (here > 0 && isPassage(at, cellAt)) found.push_back({Thing::Passage, at, here, bits});
        for (Direction direction : kDirections) {
            const StepOutcome outcome = stepOutcome(at, direction, cellAt);
            const unsigned walkBits = here == 0 ? directionBit(direction) : bits;
            if (outcome.kind == StepOutcome::Kind::Leave && outcome.action != StepAction::Boss)
                found.push_back({thingLeaving(outcome.action), at, here + 1, walkBits});
            if (outcome.kind != StepOutcome::Kind::Move) continue;
            const std::size_t next = cellIndex(outcome.cell);
            if (steps[next] == kUnvisited) {
                steps[next] = here + 1;
                toWalk.push_back(outcome.cell);
            }
            if (steps[next] == here + 1) firstSteps[next] |= walkBits;
        }
    }
    return found;
}

// The nearest way out that a shortest walk starting in the direction reaches
// (the first found of equal ones).
std::optional<WayOut> nearestToward(const std::vector<WayOut>& found, Direction direction) {
    std::optional<WayOut> nearest;
    for (const WayOut& way : found)
        if ((way.firstSteps & directionBit(direction)) != 0 && (!nearest || way.steps < nearest->steps)) nearest = way;
    return nearest;
}

// The hero's cell: the cursor while it stands on him (as in the main loop),
// else his stored position when he is drawn there.
std::optional<MapCell> heroCell(GameContext& game) {
    const Console& console = game.console();
    if (console.pictureOpen()) return std::nullopt;
    const MapCell cursor{console.cursorRow(), console.cursorCol()};
    const MapCell stored{roundToCell(game.state().heroRow), roundToCell(game.state().heroCol)};
    // The cursor is tried first. Either position counts only if it lies on the screen and the
    // hero's glyph is really there, so a stale one is passed over.
    for (const MapCell& cell : {cursor, stored}) {
        if (cell.row < 1 || cell.row > kTextRows || cell.col < 1 || cell.col > kTextCols) continue;
        if (console.cellChar(static_cast<float>(cell.row), static_cast<float>(cell.col)) == glyph::kHero) return cell;
    }
    return std::nullopt;
}

CellReader screenReader(const Console& console) {
    return [&console](MapCell cell) -> std::optional<std::uint8_t> {
        if (cell.row < 1 || cell.row > kTextRows || cell.col < 1 || cell.col > kTextCols) return std::nullopt;
        return console.cellChar(static_cast<float>(cell.row), static_cast<float>(cell.col));
    };
}

// What the straight line from the hero meets: the text, and the way out it
// ends in when it leaves the stage (so that the ways out need not say it
// again).
struct StraightLine {
    std::string said;
    std::optional<WayOut> leaves;
};

StraightLine lookToward(const GameContext& game, const CellReader& cellAt, MapCell hero, Direction direction) {
    MapCell at = hero;
    for (int freeSteps = 0; freeSteps < kLongestWalk; ++freeSteps) {
        const StepOutcome outcome = stepOutcome(at, direction, cellAt);
        if (outcome.kind != StepOutcome::Kind::Move) {
            StraightLine line{spoken::direction(game, direction, freeSteps, thingMet(outcome)), std::nullopt};
            if (outcome.kind == StepOutcome::Kind::Leave && outcome.action != StepAction::Boss)
                line.leaves = WayOut{thingLeaving(outcome.action), at, freeSteps + 1, directionBit(direction)};
            return line;
        }
        at = stepTarget(at, direction);
    }
    return {spoken::direction(game, direction, kLongestWalk, Thing::Edge), std::nullopt};
}

}  // namespace

// Blocked is told apart by the character ahead, Halt and Leave by the action. Move also gives
// Edge, but lookToward never passes one.
Thing thingMet(const StepOutcome& outcome) {
    switch (outcome.kind) {
    case StepOutcome::Kind::Blocked: return spoken::isTree(outcome.target) ? Thing::Tree : Thing::Wall;
    case StepOutcome::Kind::Halt: return thingHalting(outcome.action);
    case StepOutcome::Kind::Leave: return thingLeaving(outcome.action);
    case StepOutcome::Kind::Move:
    case StepOutcome::Kind::OffScreen: break;
    }
    return Thing::Edge;
}

std::string whereAmI(GameContext& game) {
    std::string said = spoken::stageName(game, game.state().stage);
    const std::optional<MapCell> hero = heroCell(game);
    if (!hero) return said;
    const CellReader cellAt = screenReader(game.console());
    const std::vector<WayOut> found = waysOutFrom(*hero, cellAt);
    std::vector<std::string> ways;
    for (Direction direction : kDirections) {
        const StraightLine line = lookToward(game, cellAt, *hero, direction);
        said += ". " + line.said;
        const std::optional<WayOut> nearest = nearestToward(found, direction);
        if (nearest && !(line.leaves && sameWayOut(*line.leaves, *nearest)))
            ways.push_back(spoken::wayOut(game, direction, nearest->thing, nearest->steps));
    }
    if (!ways.empty()) said += ". " + spoken::waysOut(game, ways);
    return said;
}

}  // namespace grilou
