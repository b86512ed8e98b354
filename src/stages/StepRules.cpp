// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/StepRules.h"

#include <array>

#include "console/Glyphs.h"

namespace grilou {

namespace {

using glyph::kDragon;
using glyph::kHouseDoor;
using glyph::kMother;

constexpr std::uint8_t code(char letter) { return static_cast<std::uint8_t>(letter); }

// Arriving at (6, 3) puts the hero one cell inside the left exit. The way back arrives on (6, 23),
// the right exit's own cell, so a step right from there can leave again at once.
constexpr SideExitRule kRightExit{Direction::Right, {6, 23}, +1, {6, 3}};
constexpr SideExitRule kLeftExit{Direction::Left, {6, 2}, -1, {6, 23}};

constexpr StepRule on(std::uint8_t glyph, StepAction action) { return StepRule{glyph, std::nullopt, action}; }
constexpr StepRule on(char letter, StepAction action) { return on(code(letter), action); }
// Only the cell goes into the rule. The stage change and the arrival are looked up later by
// direction, through sideExitRule.
constexpr StepRule exitFrom(const SideExitRule& exit) {
    return StepRule{std::nullopt, exit.from, StepAction::SideExit};
}

// The position test of a side step comes after some of the character tests:
// a stop before it can turn the hero back onto the exit cell.
constexpr std::array kRightRules{
    on(kDragon, StepAction::Boss),       on('X', StepAction::Stop), on('C', StepAction::Stop),
    on('M', StepAction::Stop),           exitFrom(kRightExit),      on('F', StepAction::Stop),
    on(kMother, StepAction::MotherTalk),
};

// The exit is tested last here: a hero on (6, 2) with an "X" at (6, 1) is turned back to (6, 3)
// and stays on the stage. Going right, "F" and the mother come after the exit and cannot hold him
// on (6, 23).
constexpr std::array kLeftRules{
    on('X', StepAction::Stop), on('C', StepAction::Stop),           on('F', StepAction::VillagerFTalk),
    on('M', StepAction::Stop), on(kMother, StepAction::MotherTalk), exitFrom(kLeftExit),
};

// Each Door entry, here and in kDownRules, needs a row in kDoors for the same glyph and direction,
// because ruleOutcome dereferences the result of doorRule without testing it. "F" is not tested
// upward, so a step up against it is a plain move.
constexpr std::array kUpRules{
    on('P', StepAction::BedroomVillagerTalk),
    on('T', StepAction::Inn),
    on('R', StepAction::WeaponShop),
    on('X', StepAction::VillagerXTalk),
    on('B', StepAction::GoldenBow),
    on('C', StepAction::VillagerCTalk),
    on('q', StepAction::Door),
    on('c', StepAction::Door),
    on('u', StepAction::Door),
    on('b', StepAction::Door),
    on('M', StepAction::VillagerMTalk),
    on(kMother, StepAction::MotherTalk),
    on(kHouseDoor, StepAction::Door),
};

// "C" and "M" are missing here, so a step down onto either is a plain move, although both act from
// the other three sides.
constexpr std::array kDownRules{
    on('X', StepAction::Stop), on(kMother, StepAction::MotherTalk), on('F', StepAction::Stop),
    on('b', StepAction::Door), on('q', StepAction::Door),           on('u', StepAction::Door),
    on('c', StepAction::Door), on(kHouseDoor, StepAction::Door),
};

// Every door leads into a house at (8, 14) and back out under its own door;
// the family house's door leads out next to it.
constexpr std::array kDoors{
    DoorRule{code('q'), Direction::Up, 400, {8, 14}},  DoorRule{code('c'), Direction::Up, 500, {8, 14}},
    DoorRule{code('u'), Direction::Up, 300, {8, 14}},  DoorRule{code('b'), Direction::Up, 200, {8, 14}},
    DoorRule{kHouseDoor, Direction::Up, 100, {8, 14}}, DoorRule{code('b'), Direction::Down, 10, {8, 8}},
    DoorRule{code('q'), Direction::Down, 11, {8, 8}},  DoorRule{code('u'), Direction::Down, 10, {8, 18}},
    DoorRule{code('c'), Direction::Down, 11, {8, 18}}, DoorRule{kHouseDoor, Direction::Down, 1, {8, 12}},
};

}  // namespace

MapCell stepTarget(MapCell from, Direction direction) {
    switch (direction) {
    case Direction::Right: return {from.row, from.col + 1};
    case Direction::Left: return {from.row, from.col - 1};
    case Direction::Up: return {from.row - 1, from.col};
    case Direction::Down: return {from.row + 1, from.col};
    }
    // Reached only by a value outside the four enumerators.
    return from;
}

MapCell turnedBack(MapCell from, Direction direction) {
    switch (direction) {
    case Direction::Right: return {from.row, from.col - 1};
    case Direction::Left: return {from.row, from.col + 1};
    case Direction::Up: return {from.row + 1, from.col};
    case Direction::Down: return {from.row - 1, from.col};
    }
    return from;
}

bool isSolid(std::uint8_t code) {
    return code == glyph::kBlock || code == glyph::kLowerHalf || code == glyph::kClub || code == glyph::kSpade;
}

// The spans view constant arrays that live as long as the program, so a caller may keep them.
std::span<const StepRule> stepRules(Direction direction) {
    switch (direction) {
    case Direction::Right: return kRightRules;
    case Direction::Left: return kLeftRules;
    case Direction::Up: return kUpRules;
    case Direction::Down: return kDownRules;
    }
    return {};
}

// An action added to the enum counts as a halt here and in the default branch of ruleOutcome; one
// that leaves the stage must be named in both places.
bool haltsTheHero(StepAction action) {
    return action != StepAction::Boss && action != StepAction::Door && action != StepAction::SideExit;
}

bool isTalkOrService(StepAction action) { return haltsTheHero(action) && action != StepAction::Stop; }

// Door glyphs count as actors too. A side exit's rule has an empty `glyph`, which never equals a
// code, so it adds none.
bool isActor(std::uint8_t code) {
    for (Direction direction : {Direction::Right, Direction::Left, Direction::Up, Direction::Down})
        for (const StepRule& rule : stepRules(direction))
            if (rule.glyph == code) return true;
    return false;
}

// The side is part of the key: "b" met going up leads to stage 200 at (8, 14), met going down to
// stage 10 at (8, 8).
std::optional<DoorRule> doorRule(std::uint8_t glyph, Direction side) {
    for (const DoorRule& door : kDoors)
        if (door.glyph == glyph && door.side == side) return door;
    return std::nullopt;
}

// Up and Down get the right exit as well; their lists hold no SideExit rule, so ruleOutcome never
// asks for them.
const SideExitRule& sideExitRule(Direction side) { return side == Direction::Left ? kLeftExit : kRightExit; }

}  // namespace grilou
