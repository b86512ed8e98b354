// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/StepOutcome.h"

namespace grilou {

StepOutcome stepOutcome(MapCell from, Direction direction, const CellReader& cellAt) {
    StepOutcome outcome;
    MapCell at = from;
    std::optional<StepAction> halted;
    for (const StepRule& rule : stepRules(direction)) {
        bool fires = false;
        if (rule.glyph) {
            const std::optional<std::uint8_t> ahead = cellAt(stepTarget(at, direction));
            if (!ahead) return StepOutcome{StepOutcome::Kind::OffScreen, rule.action, 0};
            fires = *ahead == *rule.glyph;
        } else {
            fires = rule.at == at;
        }
        if (!fires) continue;
        if (!haltsTheHero(rule.action)) {
            outcome.kind = StepOutcome::Kind::Leave;
            outcome.action = rule.action;
            break;
        }
        if (!halted) halted = rule.action;
        at = turnedBack(at, direction);
    }
    const std::optional<std::uint8_t> ahead = cellAt(stepTarget(from, direction));
    if (!ahead) return StepOutcome{StepOutcome::Kind::OffScreen, outcome.action, 0};
    outcome.target = *ahead;
    if (outcome.kind == StepOutcome::Kind::Leave) return outcome;
    if (halted) {
        outcome.kind = StepOutcome::Kind::Halt;
        outcome.action = *halted;
    } else if (isSolid(*ahead)) {
        outcome.kind = StepOutcome::Kind::Blocked;
    }
    return outcome;
}

}  // namespace grilou
