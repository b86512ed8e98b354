// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/StepOutcome.h"

namespace grilou {

namespace {

// The outcome comes in by value, so the action and target that ruleOutcome has already filled in
// travel on with it.
StepOutcome leaving(StepOutcome out, int newStage, MapCell arrival) {
    out.kind = StepOutcome::Kind::Leave;
    out.newStage = newStage;
    out.arrival = arrival;
    return out;
}

}  // namespace

StepOutcome ruleOutcome(MapCell hero, Direction direction, const CellReader& cellAt, int stage, std::size_t fromRule) {
    StepOutcome out;
    const MapCell target = stepTarget(hero, direction);
    const std::optional<std::uint8_t> ahead = cellAt(target);
    if (!ahead) {
        out.kind = StepOutcome::Kind::OffScreen;
        out.cell = target;
        return out;
    }
    out.target = *ahead;
    const auto rules = stepRules(direction);
    for (std::size_t i = fromRule; i < rules.size(); ++i) {
        const StepRule& rule = rules[i];
        // A glyph rule looks at the cell ahead, a position rule at the hero's own cell. `at` is
        // dereferenced only when `glyph` is empty, so a rule must hold one of the two.
        const bool fires = rule.glyph ? *rule.glyph == out.target : *rule.at == hero;
        if (!fires) continue;
        out.action = rule.action;
        switch (rule.action) {
        case StepAction::Boss: return leaving(out, stage, {});
        case StepAction::SideExit: {
            const SideExitRule& exit = sideExitRule(direction);
            return leaving(out, stage + exit.stageDelta, exit.arrival);
        }
        case StepAction::Door: {
            const DoorRule door = *doorRule(out.target, direction);
            return leaving(out, door.stage, door.arrival);
        }
        default:
            out.kind = StepOutcome::Kind::Halt;
            out.cell = turnedBack(hero, direction);
            // Resuming after the rule that fired keeps a rule from firing twice in one step and
            // makes the loop in stepOutcome end.
            out.nextRule = i + 1;
            return out;
        }
    }
    out.kind = isSolid(out.target) ? StepOutcome::Kind::Blocked : StepOutcome::Kind::Move;
    if (out.kind == StepOutcome::Kind::Move) out.cell = target;
    return out;
}

// Going right from (6, 24) against an "X", the hero is turned back to (6, 23) with nextRule 2. The
// second pass finds the side exit at index 4, so the step ends as Leave to stage + 1, arriving at
// (6, 3).
StepOutcome stepOutcome(MapCell from, Direction direction, const CellReader& cellAt, int stage) {
    StepOutcome first = ruleOutcome(from, direction, cellAt, stage);
    StepOutcome last = first;
    while (last.kind == StepOutcome::Kind::Halt) {
        StepOutcome next = ruleOutcome(last.cell, direction, cellAt, stage, last.nextRule);
        if (next.kind == StepOutcome::Kind::Leave) {
            next.target = first.target;  // what the hero met, not his own cell
            return next;
        }
        // Move, Blocked or OffScreen here only means that no later rule fired; the earlier halt
        // stands.
        if (next.kind != StepOutcome::Kind::Halt) break;
        last = next;
    }
    // The first halt's action is reported, but with the cell reached after the last one.
    if (first.kind == StepOutcome::Kind::Halt) first.cell = last.cell;
    return first;
}

std::optional<StageMark> stageMark(float stage) {
    if (stage != 10) return std::nullopt;
    // This is one row above (8, 8), where the "b" door met from above puts the hero on stage 10.
    return StageMark{{7, 8}, static_cast<std::uint8_t>('b'), 1};
}

}  // namespace grilou
