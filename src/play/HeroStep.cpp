// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/HeroStep.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "battle/Boss.h"
#include "console/Console.h"
#include "console/Glyphs.h"
#include "host/Speech.h"
#include "play/Game.h"
#include "stages/SpokenTexts.h"
#include "stages/StageChanges.h"
#include "stages/StepOutcome.h"
#include "village/Village.h"
#include "widgets/Dialogue.h"

namespace grilou {

namespace {

// The step in one direction, acted out on the game: the step outcome read
// from the screen, then the talk, service, stage change or move it names.
struct Step {
    Game& game;
    Direction direction;

    GameState& state() { return game.state(); }

    // The stored position is a pair of floats holding whole cells.
    MapCell hero() {
        return {static_cast<int>(std::lround(state().heroRow)), static_cast<int>(std::lround(state().heroCol))};
    }

    StepOutcome outcome(std::size_t fromRule) {
        const Console& console = game.console();
        // Every cell is read from the console, which stops the game on a
        // cell off the screen, as a step there always did.
        const CellReader screen = [&console](MapCell cell) -> std::optional<std::uint8_t> {
            return console.cellChar(static_cast<float>(cell.row), static_cast<float>(cell.col));
        };
        // The outcome's stage numbers go unused here: the stage changes read
        // the stage from the state themselves.
        return ruleOutcome(hero(), direction, screen, static_cast<int>(state().stage), fromRule);
    }

    // Moves the stored position one cell against the direction, so that the
    // closing move draws the hero again in his own cell.
    void turnBack() {
        const MapCell back = turnedBack({}, direction);
        state().heroRow = state().heroRow + static_cast<float>(back.row);
        state().heroCol = state().heroCol + static_cast<float>(back.col);
    }

    void talkToMother() {
        motherTalk(game);
        game.console().setColor(15);
        turnBack();
    }

    void act(const StepOutcome& outcome) {
        switch (outcome.action) {
        case StepAction::Boss: bossBattle(game);
        case StepAction::Stop: turnBack(); break;
        case StepAction::MotherTalk: talkToMother(); break;
        case StepAction::VillagerFTalk:
            showDialogue(game, "VILLAGEAOIS", "TU ES DANS LE", "VILLAGE", "BANANA");
            turnBack();
            break;
        case StepAction::VillagerMTalk:
            showDialogue(game, "VILLAGEOIS", "TU ES DANS LE VILLAGE BANANA", "ENTRE DANS CES MAISONS",
                         "IL Y A UN MARCHAND QUI VENDS DES ARMES");
            turnBack();
            break;
        case StepAction::BedroomVillagerTalk: bedroomVillagerTalk(game); break;
        case StepAction::VillagerXTalk: villagerXTalk(game); break;
        case StepAction::VillagerCTalk: villagerCTalk(game); break;
        case StepAction::Inn: inn(game); break;
        case StepAction::WeaponShop: weaponShop(game); break;
        case StepAction::GoldenBow: goldenBow(game); break;
        case StepAction::Door:
            if (direction == Direction::Up) doorUp(game, outcome.target);
            doorDown(game, outcome.target);
        case StepAction::SideExit:
            if (direction == Direction::Right) rightSideExit(game);
            leftSideExit(game);
        }
    }

    // Blanks the stored position and draws the hero on the target, unless
    // the target is solid.
    void closingMove(const StepOutcome& outcome) {
        if (outcome.kind == StepOutcome::Kind::Blocked) {
            game.speech().say(spoken::refusedWord(game, outcome.target));
            return;
        }
        Console& console = game.console();
        console.moveCursor(state().heroRow, state().heroCol);
        console.printLine(" ");
        const auto row = static_cast<float>(outcome.cell.row);
        const auto col = static_cast<float>(outcome.cell.col);
        console.moveCursor(row, col);
        console.printLine(glyph::text(glyph::kHero));
        console.moveCursor(row, col);
    }
};

}  // namespace

void motherTalk(Game& game) {
    showDialogue(game, "TA MERE", "FAIS ATTENTION", "MON FILS", "GRILOU");
    showDialogue(game, "GRILOU", "N'AIE PAS PEUR", "MAMAN!", "JE VAIS FAIRE ATTENTION");
}

void heroStep(Game& game, Direction direction) {
    Console& console = game.console();
    game.state().heroRow = static_cast<float>(console.cursorRow());
    game.state().heroCol = static_cast<float>(console.cursorCol());
    Step step{game, direction};
    // After a halt the later rules read the screen again, from the cell the
    // hero was turned back to: a talk or a service may have drawn over it.
    StepOutcome outcome = step.outcome(0);
    while (outcome.kind == StepOutcome::Kind::Halt || outcome.kind == StepOutcome::Kind::Leave) {
        step.act(outcome);
        outcome = step.outcome(outcome.nextRule);
    }
    step.closingMove(outcome);
}

}  // namespace grilou
