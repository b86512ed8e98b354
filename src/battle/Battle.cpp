// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/Battle.h"

#include "battle/BattleRules.h"
#include "battle/BattleScreen.h"
#include "battle/Defeat.h"
#include "console/Console.h"
#include "console/Glyphs.h"
#include "game/GameContext.h"
#include "host/Keys.h"
#include "widgets/MenuCursor.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

// Plays a battle as a loop of steps, each handling one screen or menu and returning the step that
// follows, until the monster is beaten. An ordinary round goes from the commands to the weapon
// choice and the throw, then through the monster's answer back to the commands, while the spell
// leads straight to victory. Damage is kept in values that last for this battle only, whereas
// money, attack, defence, level and supplies change in the game state and outlast it.
const std::string kBlock = glyph::text(glyph::kBlock);

// Where the battle goes next: its screens and menus.
enum class Next { Box, Commands, Items, Weapons, Spell, Won };

// Holds one battle. The monster's colour, shot and strength are references, so what they refer to
// must outlive the object; the glyph is its own copy.
class BattleRun {
public:
    BattleRun(GameContext& game, float& monsterColor, std::string glyph, std::string& monsterShot,
              float& monsterStrength)
        : game_(game), state_(game.state()), console_(game.console()), monsterColor_(monsterColor),
          glyph_(std::move(glyph)), monsterShot_(monsterShot), monsterStrength_(monsterStrength) {}

    void run() {
        drawOpening(game_, monsterColor_, glyph_);
        Next next = Next::Box;
        while (next != Next::Won) next = from(next);
    }

private:
    // Runs one step and returns its successor. Won is not passed in, since run() stops on it; its
    // case only completes the switch.
    Next from(Next next) {
        game_.poll();
        switch (next) {
        case Next::Box: drawCommandBox(game_); return Next::Commands;
        case Next::Commands: return commands();
        case Next::Items: return itemsMenu();
        case Next::Weapons: return weapons();
        case Next::Spell: spell(); return Next::Won;
        case Next::Won: break;
        }
        return Next::Won;
    }

    Next commands() {
        drawStatusLines(game_);
        sayRound(game_, battle_.heroDamage, battle_.monsterDamage);
        menuCursor(game_, 8, 4, 3);
        const float choice = state_.menuChoice;
        // Choice n stands on row 7 + n, so blanking row 9 clears the mark beside the second
        // command before the menu is offered again.
        if (choice == 2 && !owned(state_.fireMagicOwned)) {
            blankAt(game_, 9, 4, 1);
            console_.beep();
            return Next::Commands;
        }
        if (choice == 2 && state_.ethers > 0) return Next::Spell;
        // With the magic and no ether left, MAGIE leads to the weapons
        // without paying or raising anything.
        if (choice == 2) return Next::Weapons;
        if (choice == 3) {
            blankAt(game_, 10, 4, 1);
            return Next::Items;
        }
        // Only choice 1 gets here. The raise comes before the throw, so the hit already counts
        // with the new level.
        attackCommand(state_);
        return Next::Weapons;
    }

    // Items take no turn: the monster never answers them.
    Next itemsMenu() {
        // Loops so that several items can be used in one visit; only the third choice leaves,
        // through Box so that the command box is drawn again.
        for (;;) {
            drawItemsMenu(game_);
            menuCursor(game_, 8, 4, 3);
            const float choice = state_.menuChoice;
            if (choice == 1) {
                if (state_.potions > 0) {
                    usePotion(state_, battle_);
                    console_.setColor(15);
                    console_.moveCursor(1, 3);
                    // Repaints all six life units over the red ones, to match the damage just set
                    // back to 0.
                    printBar(game_, 6, kBlock);
                } else {
                    console_.beep();
                    blankAt(game_, 9, 4, 1);
                }
            } else if (choice == 2) {
                if (state_.ethers > 0) useEther(state_);
                else console_.beep();
                blankAt(game_, 9, 4, 1);
            } else {
                blankAt(game_, 10, 4, 1);
                return Next::Box;
            }
        }
    }

    // There is no way back to the commands from the weapon menu.
    int chooseWeapon() {
        for (;;) {
            drawWeaponMenu(game_);
            const std::string names[] = {spokenWeapon(game_, 1), spokenWeapon(game_, 2), spokenWeapon(game_, 3)};
            menuCursor(game_, 8, 4, 3, names);
            int slot = static_cast<int>(state_.menuChoice);
            // The flag is text: only the exact word "false" refuses the slot, and the menu then
            // starts over.
            if (state_.*weaponInSlot(slot).flag != "false") return slot;
            console_.beep();
        }
    }

    Next weapons() {
        const Weapon& weapon = weaponInSlot(chooseWeapon());
        // A winning hit skips the monster's turn, so the attack and defence gained by ATTAQUER are
        // then kept.
        if (throwWeapon(weapon)) return Next::Won;
        // The words cover the weapon list; the ► of the choice stays.
        console_.setColor(15);
        drawCommandWords(game_);
        // throwWeapon counts on from this value, which is 6 after a flight, so it must be 0 before
        // the next one.
        battle_.weaponStep = 0;
        monsterTurn();
        return Next::Commands;
    }

    // The weapon flies from column 6 to column 11, one column every 0.1 s,
    // its blanks wiping the trail. True when the hit beats the monster.
    bool throwWeapon(const Weapon& weapon) {
        for (;;) {
            // Step 1 prints one blank from column 5, putting the weapon in column 6; step 6 puts
            // it in column 11 and ends the loop.
            battle_.weaponStep = battle_.weaponStep + 1;
            console_.setColor(weapon.color);
            printLineAt(game_,
                        std::string(static_cast<std::size_t>(battle_.weaponStep), ' ') +
                            std::string(1, static_cast<char>(weapon.glyph)),
                        4, 5);
            waitSeconds(game_, 0.1f);
            if (!(battle_.weaponStep < 6)) break;
            if (console_.readKey() == keys::kEsc) game_.endProgram(EndReason::Menu);
        }
        weaponHit(state_, battle_);
        console_.setColor(4);
        console_.moveCursor(1, 13);
        printBar(game_, battle_.monsterDamage, kBlock);
        sayLifeValues(game_, battle_.heroDamage, battle_.monsterDamage);
        // Tested only after the bar is drawn, so that the winning blow is seen during the second
        // that follows.
        if (!monsterBeaten(battle_)) return false;
        state_.battleOutcome = 1;
        waitSeconds(game_, 1);
        return true;
    }

    // The spell flashes a red bar on the picture screen and always wins.
    void spell() {
        console_.openPictureScreen();
        // The spell's 6 units exceed the limit of 3 even from 0, so no test for victory is needed.
        fireSpell(battle_);
        console_.setColor(4);
        printBar(game_, battle_.monsterDamage, kBlock);
        sayLifeValues(game_, battle_.heroDamage, battle_.monsterDamage);
        state_.battleOutcome = 1;
        waitSeconds(game_, 1);
        console_.closePictureScreen();
    }

    void monsterTurn() {
        // This runs even when no raise was made: after MAGIE without an ether, the round leaves
        // attack 2 and defence 1 lower than before.
        monsterTurnStart(state_);
        game_.poll();
        console_.setColor(monsterColor_);
        printLineAt(game_, glyph_, 4, 12);
        console_.setColor(5);
        waitSeconds(game_, 0.5f);
        printLineAt(game_, monsterShot_, 4, 9);
        waitSeconds(game_, 1);
        monsterTurnEnd(battle_, monsterStrength_);
        console_.setColor(4);
        console_.moveCursor(1, 3);
        printBar(game_, battle_.heroDamage, kBlock);
        // One space for each char of the shot wipes it from the screen.
        printLineAt(game_, std::string(monsterShot_.size(), ' '), 4, 9);
        game_.poll();
        if (heroBeaten(battle_)) showDefeat(game_);
    }

    GameContext& game_;
    GameState& state_;
    Console& console_;
    float& monsterColor_;
    const std::string glyph_;
    std::string& monsterShot_;
    float& monsterStrength_;
    BattleValues battle_;
};

}  // namespace

void runBattle(GameContext& game, float& monsterColor, std::string glyph, std::string& monsterShot,
               float& monsterStrength) {
    // The temporary lives until run() returns, and its damage counts go with it, so the next
    // battle starts from 0.
    BattleRun(game, monsterColor, std::move(glyph), monsterShot, monsterStrength).run();
}

}  // namespace grilou
