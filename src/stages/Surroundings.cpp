// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/Surroundings.h"

#include <optional>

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
    return action == StepAction::Door ? Thing::Door : Thing::Passage;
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

// Walks in thought from the hero's cell until a step is no plain move. From (6, 20) going right
// over blanks, three steps reach (6, 23) and the fourth fires the side exit: 3 free steps, then a
// passage.
std::string lookToward(const GameContext& game, const Console& console, MapCell hero, Direction direction) {
    const CellReader cellAt = [&console](MapCell cell) -> std::optional<std::uint8_t> {
        // Nothing for a cell off the screen turns the step into OffScreen, which ends the walk at
        // the edge.
        if (cell.row < 1 || cell.row > kTextRows || cell.col < 1 || cell.col > kTextCols) return std::nullopt;
        return console.cellChar(static_cast<float>(cell.row), static_cast<float>(cell.col));
    };
    MapCell at = hero;
    for (int freeSteps = 0; freeSteps < kLongestWalk; ++freeSteps) {
        // The stage is left at its default 0: it only affects newStage, which is not used here.
        const StepOutcome outcome = stepOutcome(at, direction, cellAt);
        if (outcome.kind != StepOutcome::Kind::Move)
            return spoken::direction(game, direction, freeSteps, thingMet(outcome));
        at = stepTarget(at, direction);
    }
    // The loop normally returns before this, since a straight walk runs off the screen within
    // kLongestWalk steps.
    return spoken::direction(game, direction, kLongestWalk, Thing::Edge);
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
    // Without a hero on the screen there is no cell to look from.
    if (!hero) return said;
    for (Direction direction : {Direction::Right, Direction::Left, Direction::Up, Direction::Down})
        said += ". " + lookToward(game, game.console(), *hero, direction);
    return said;
}

}  // namespace grilou
