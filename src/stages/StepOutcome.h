// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a step does, worked out from the step rules and what the screen shows:
// a pure function of the screen, the hero's cell and the direction. The
// game's step acts on it (play/HeroStep.cpp), the map checker walks the maps
// with it, and where-am-I asks it without acting.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "stages/StepRules.h"

namespace grilou {

// The character in a cell, or nothing for a cell off the screen.
using CellReader = std::function<std::optional<std::uint8_t>(MapCell)>;

struct StepOutcome {
    enum class Kind {
        Move,       // the hero walks into the cell (and wipes a character no rule of the direction tests)
        Blocked,    // a wall or a tree: the hero does not move
        Halt,       // a stop, a talk or a service turns the hero back
        Leave,      // a door, a side exit or the dragon: the step goes on elsewhere
        OffScreen,  // the step would read a cell off the screen
    };
    Kind kind = Kind::Move;
    StepAction action = StepAction::Stop;  // for Halt and Leave: the rule that decides
    std::uint8_t target = 0;               // the character in the cell ahead
    MapCell cell;                          // Move: the cell he walks into; Halt: the cell he is turned back to
    int newStage = 0;                      // Leave through a door or a side exit: the stage it leads to
    MapCell arrival;                       // and where he appears there
    std::size_t nextRule = 0;              // Halt: the first rule still to test, from `cell`
};

// The first rule of the direction, from `fromRule` on, that fires for a hero
// standing on `hero` on stage `stage`; when none does, the plain move or
// block. The cell ahead is read once, before the first rule. The game's step
// acts on each halt and asks again from the cell it was turned back to.
StepOutcome ruleOutcome(MapCell hero, Direction direction, const CellReader& cellAt, int stage = 0,
                        std::size_t fromRule = 0);

// The whole step on a screen that stays as it is (with the hero drawn on his
// own cell): after a halt the later rules are tested from the turned-back
// cell, as the game does, where a side exit can still fire. `stage` gives
// the stage a side exit leads to.
StepOutcome stepOutcome(MapCell from, Direction direction, const CellReader& cellAt, int stage = 0);

// A character the game draws over a stage's map each time the stage starts.
struct StageMark {
    MapCell at;
    std::uint8_t glyph = 0;
    int color = 0;
};

// Stage 10's weapon shop door "b", drawn in colour 1; no other stage has one.
// The stage is the game's own number, a float (the stage prompt takes any).
std::optional<StageMark> stageMark(float stage);

}  // namespace grilou
