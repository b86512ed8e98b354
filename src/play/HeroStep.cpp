// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/HeroStep.h"

#include <cstdint>
#include <string>

#include "battle/Boss.h"
#include "console/Console.h"
#include "console/Glyphs.h"
#include "host/Speech.h"
#include "play/Game.h"
#include "stages/SpokenTexts.h"
#include "stages/StageChanges.h"
#include "stages/StepRules.h"
#include "village/Village.h"
#include "widgets/Dialogue.h"

namespace grilou {

namespace {

// The step in one direction: its target cell, its turn-back, and the rules of
// the direction run against the screen.
struct Step {
    Game& game;
    Direction direction;

    // A step and a turn-back from (0, 0) are their offsets; the stored
    // position is a pair of floats, so they are added to it one by one.
    MapCell ahead() const { return stepTarget({}, direction); }
    MapCell back() const { return turnedBack({}, direction); }

    GameState& state() { return game.state(); }
    float targetRow() { return state().heroRow + static_cast<float>(ahead().row); }
    float targetCol() { return state().heroCol + static_cast<float>(ahead().col); }
    std::uint8_t target() { return game.console().cellChar(targetRow(), targetCol()); }

    // Moves the stored position one cell against the direction, so that the
    // closing move draws the hero again in his own cell.
    void turnBack() {
        state().heroRow = state().heroRow + static_cast<float>(back().row);
        state().heroCol = state().heroCol + static_cast<float>(back().col);
    }

    void talkToMother() {
        motherTalk(game);
        game.console().setColor(15);
        turnBack();
    }

    bool fires(const StepRule& rule) {
        if (rule.glyph) return target() == *rule.glyph;
        const MapCell at = *rule.at;
        return state().heroRow == static_cast<float>(at.row) && state().heroCol == static_cast<float>(at.col);
    }

    void act(const StepRule& rule) {
        switch (rule.action) {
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
            if (direction == Direction::Up) doorUp(game, *rule.glyph);
            doorDown(game, *rule.glyph);
        case StepAction::SideExit:
            if (direction == Direction::Right) rightSideExit(game);
            leftSideExit(game);
        }
    }

    void closingMove() {
        if (isSolid(target())) {
            game.speech().say(spoken::refusedWord(target()));
            return;
        }
        Console& console = game.console();
        console.moveCursor(state().heroRow, state().heroCol);
        console.printLine(" ");
        float row = targetRow();
        float col = targetCol();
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
    // Each rule reads the target again: a turn-back before it makes the
    // target the hero's own cell.
    for (const StepRule& rule : stepRules(direction))
        if (step.fires(rule)) step.act(rule);
    step.closingMove();
}

}  // namespace grilou
