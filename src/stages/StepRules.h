// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero's step rules as plain data: which map character acts when the
// hero steps against it from which side, in the order each direction tests
// them; the side exits of row 6; the doors and the cells they lead to. The
// game's heroStep runs these rules on the screen and the map checker proves
// the stage maps against the very same rules.

#include <compare>
#include <cstdint>
#include <optional>
#include <span>

namespace grilou {

enum class Direction { Right, Left, Up, Down };

// A text cell: row 1..25, column 1..80.
struct MapCell {
    int row = 0;
    int col = 0;
    // clang-tidy 14 takes the defaulted comparison for a literal 0.
    auto operator<=>(const MapCell&) const = default;  // NOLINT(modernize-use-nullptr)
};

// The cell a step in the direction wants to enter.
MapCell stepTarget(MapCell from, Direction direction);
// The turn-back: one cell against the direction.
MapCell turnedBack(MapCell from, Direction direction);

// Characters the hero never enters: █, ▄, ♣ and ♠.
bool isSolid(std::uint8_t code);

// What a rule does when it fires.
enum class StepAction {
    Boss,                 // the dragon fight; never returns
    Stop,                 // turn back
    MotherTalk,           // the mother's two talks, colour 15, turn back
    VillagerFTalk,        // the "F" villager's talk, turn back
    VillagerMTalk,        // the "M" villager's talk, turn back
    BedroomVillagerTalk,  // the village services and talks below turn the
    VillagerXTalk,        // hero back themselves
    VillagerCTalk,
    Inn,
    WeaponShop,
    GoldenBow,
    Door,      // a stage change through the door table; never returns
    SideExit,  // a stage change through a side exit; never returns
};

// One test of a direction's list: the target cell holds `glyph`, or, for a
// side exit, the hero's stored position is `at`.
struct StepRule {
    std::optional<std::uint8_t> glyph;
    std::optional<MapCell> at;
    StepAction action = StepAction::Stop;
};

// The tests of one direction, in the order the step runs them.
std::span<const StepRule> stepRules(Direction direction);

// Whether the action leaves the hero standing and turned back: a stop, a talk
// or a service (a stage change or the fight leaves the step for good).
bool haltsTheHero(StepAction action);
// Whether the action is a talk or a service rather than a plain stop.
bool isTalkOrService(StepAction action);

// Whether some direction's list tests the character.
bool isActor(std::uint8_t code);

// A door: met from one side, it leads to a stage and puts the hero on a cell.
struct DoorRule {
    std::uint8_t glyph = 0;
    Direction side = Direction::Up;
    int stage = 0;
    MapCell arrival;
};

// The door met from that side, if the character is a door there.
std::optional<DoorRule> doorRule(std::uint8_t glyph, Direction side);

// A side exit: from the cell on row 6 it leads `stageDelta` stages on and
// puts the hero on `arrival`.
struct SideExitRule {
    Direction side = Direction::Right;
    MapCell from;
    int stageDelta = 0;
    MapCell arrival;
};

const SideExitRule& sideExitRule(Direction side);

}  // namespace grilou
