/*
 * Plays one step of the hero: his position is taken from the console cursor, the cell ahead
 * decides which meeting, door or exit runs, and a closing move then redraws him. What stands ahead
 * is read from the characters on the screen, not from a separate map. The direction methods share
 * the stored position with the closing move, so shifting it with turnBack is how they hold the
 * hero in place. A handler that leaves by a continuation exception skips the closing move.
 */
#include "core/HeroStep.h"

#include <cstdint>
#include <string>

#include "battle/Boss.h"
#include "console/Console.h"
#include "core/Game.h"
#include "stages/StageChanges.h"
#include "village/Village.h"
#include "widgets/Dialogue.h"

namespace grilou {

namespace {

constexpr std::uint8_t kHero = 2;
constexpr std::uint8_t kMother = 1;
constexpr std::uint8_t kDragon = 15;
constexpr std::uint8_t kHouseDoor = 248;  // °

// Codes that block the closing move: it returns before drawing, so it leaves hero and cursor where
// they are.
bool isSolid(std::uint8_t code) { return code == 219 || code == 220 || code == 5 || code == 6; }

// The target cell of the step and the turn-back, for one direction.
struct Step {
    Game& game;
    Direction direction;

    GameState& state() { return game.state(); }
    float targetRow() {
        return state().heroRow + (direction == Direction::Down ? 1.0f : direction == Direction::Up ? -1.0f : 0.0f);
    }
    float targetCol() {
        return state().heroCol + (direction == Direction::Right ? 1.0f : direction == Direction::Left ? -1.0f : 0.0f);
    }
    // Read anew at each call from the current stored position, so after turnBack it yields the
    // hero's own cell and later tests no longer see the obstacle.
    std::uint8_t target() { return game.console().cellChar(targetRow(), targetCol()); }
    bool targetIs(char letter) { return target() == static_cast<std::uint8_t>(letter); }

    // Moves the stored position one cell against the direction, so that the
    // closing move draws the hero again in his own cell.
    void turnBack() {
        // Walking right from column 10 into an X at 11 stores column 9; the closing move then
        // blanks 9 and draws the hero at 10.
        switch (direction) {
        case Direction::Right: state().heroCol = state().heroCol - 1; break;
        case Direction::Left: state().heroCol = state().heroCol + 1; break;
        case Direction::Up: state().heroRow = state().heroRow + 1; break;
        case Direction::Down: state().heroRow = state().heroRow - 1; break;
        }
    }

    void talkToMother() {
        motherTalk(game);
        // closingMove sets no colour itself, so the one for redrawing the hero is chosen here.
        game.console().setColor(15);
        turnBack();
    }

    void closingMove() {
        if (isSolid(target())) return;
        Console& console = game.console();
        console.moveCursor(state().heroRow, state().heroCol);
        console.printLine(" ");
        float row = targetRow();
        float col = targetCol();
        console.moveCursor(row, col);
        console.printLine(std::string(1, static_cast<char>(kHero)));
        // The cursor must end on the hero, because the next heroStep takes his position from it;
        // the stored position still names the cell he left.
        console.moveCursor(row, col);
    }

    void right() {
        if (target() == kDragon) bossBattle(game);
        if (targetIs('X')) turnBack();
        if (targetIs('C')) turnBack();
        if (targetIs('M')) turnBack();
        if (state().heroRow == 6 && state().heroCol == 23) rightSideExit(game);
        if (targetIs('F')) turnBack();
        if (target() == kMother) talkToMother();
    }

    void left() {
        if (targetIs('X')) turnBack();
        if (targetIs('C')) turnBack();
        if (targetIs('F')) {
            showDialogue(game, "VILLAGEAOIS", "TU ES DANS LE", "VILLAGE", "BANANA");
            turnBack();
        }
        if (targetIs('M')) turnBack();
        if (target() == kMother) talkToMother();
        if (state().heroRow == 6 && state().heroCol == 2) leftSideExit(game);
    }

    void up() {
        if (targetIs('P')) bedroomVillagerTalk(game);
        if (targetIs('T')) inn(game);
        if (targetIs('R')) weaponShop(game);
        if (targetIs('X')) villagerXTalk(game);
        if (targetIs('B')) goldenBow(game);
        if (targetIs('C')) villagerCTalk(game);
        // Letter case matters: 'c' is a door, while 'C' above is a villager.
        for (char door : {'q', 'c', 'u', 'b'})
            if (targetIs(door)) doorUp(game, static_cast<std::uint8_t>(door));
        if (targetIs('M')) {
            showDialogue(game, "VILLAGEOIS", "TU ES DANS LE VILLAGE BANANA", "ENTRE DANS CES MAISONS",
                         "IL Y A UN MARCHAND QUI VENDS DES ARMES");
            turnBack();
        }
        if (target() == kMother) talkToMother();
        if (target() == kHouseDoor) doorUp(game, kHouseDoor);
    }

    void down() {
        if (targetIs('X')) turnBack();
        if (target() == kMother) talkToMother();
        if (targetIs('F')) turnBack();
        for (std::uint8_t door : {std::uint8_t('b'), std::uint8_t('q'), std::uint8_t('u'), std::uint8_t('c'), kHouseDoor})
            if (target() == door) doorDown(game, door);
    }
};

}  // namespace

// Shows the two boxes only; keeping the hero in place is left to the caller, as talkToMother does.
void motherTalk(Game& game) {
    showDialogue(game, "TA MERE", "FAIS ATTENTION", "MON FILS", "GRILOU");
    showDialogue(game, "GRILOU", "N'AIE PAS PEUR", "MAMAN!", "JE VAIS FAIRE ATTENTION");
}

void heroStep(Game& game, Direction direction) {
    Console& console = game.console();
    game.state().heroRow = static_cast<float>(console.cursorRow());
    game.state().heroCol = static_cast<float>(console.cursorCol());
    Step step{game, direction};
    switch (direction) {
    case Direction::Right: step.right(); break;
    case Direction::Left: step.left(); break;
    case Direction::Up: step.up(); break;
    case Direction::Down: step.down(); break;
    }
    step.closingMove();
}

}  // namespace grilou
