// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one step from a cell in a direction does, worked out from the step
// rules on a screen that is only read: the question the game's step answers
// by acting, asked without acting (for where-am-I).

#include <cstdint>
#include <functional>
#include <optional>

#include "stages/StepRules.h"

namespace grilou {

// The character in a cell, or nothing for a cell off the screen.
using CellReader = std::function<std::optional<std::uint8_t>(MapCell)>;

struct StepOutcome {
    enum class Kind {
        Move,       // the hero walks into the cell
        Blocked,    // a wall or a tree: the hero does not move
        Halt,       // a stop, a talk or a service turns the hero back
        Leave,      // a door, a side exit or the dragon: the step goes on elsewhere
        OffScreen,  // the step would read a cell off the screen
    };
    Kind kind = Kind::Move;
    StepAction action = StepAction::Stop;  // for Halt and Leave: the rule that decides
    std::uint8_t target = 0;               // the character in the cell ahead
};

// Runs the direction's rules in their order, as the step does: each rule
// reads the cell ahead of the hero's position at that moment, and a rule that
// halts the hero turns that position back, so that a later side exit can
// still fire from the cell behind.
StepOutcome stepOutcome(MapCell from, Direction direction, const CellReader& cellAt);

}  // namespace grilou
