// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/Boss.h"

#include <string>

#include "battle/Battle.h"
#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Glyphs.h"
#include "game/GameContext.h"
#include "music/MusicPlayer.h"
#include "music/SongTable.h"
#include "widgets/Dialogue.h"
#include "widgets/ShownText.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

const std::string kWideBar = glyph::text(glyph::kBlock, 80);

// The dragon's own look, shot and strength, in the fields the battle reads.
void setBossValues(GameState& state) {
    state.monsterStrength = 3;
    state.monsterColor = 2;
    state.monsterShot = "(\xC4\xC4";  // "(──"
    state.monsterGlyph = 15;          // ☼
}

void printLineIn(Console& console, float color, const std::string& text) {
    console.setColor(color);
    console.printLine(text);
}

}  // namespace

// The periodic event stays on through the dragon's battle: a firing there
// gives the dragon the colour and the "OOO" of the next random monster.
void bossBattle(GameContext& game) {
    GameState& state = game.state();
    Console& console = game.console();
    showDialogue(game, "DIVODIRO", "T'AS CRUS QUE", "J'ETAIS MORT!!!", "HAHAHA!");
    setBossValues(state);
    game.poll();
    game.music().playMidi(state.midiDir + kSongBoss);
    game.poll();
    const std::string glyph(1, static_cast<char>(static_cast<int>(state.monsterGlyph)));
    runBattle(game, state.monsterColor, glyph, state.monsterShot, state.monsterStrength);
    console.clearScreen();
    game.music().playMidi(state.midiDir + kSongVictory);
    console.moveCursor(1, 1);
    // fit: 79
    printLineIn(console, 2, game.sameWidth("BRAVO ! TU AS GAGNE LE TERRBLE DIVODIRO"));
    sayShown(game, 1, 1);
    console.waitKey();
    showCredits(game);
}

// One line below the other from row 2: the bars fall on rows 2 and 10, the
// texts on rows 3, 5, 7 and 9 (a line of exactly 80 characters moves the
// cursor down only once).
void showCredits(GameContext& game) {
    Console& console = game.console();
    console.setColumns(80);
    printLineIn(console, 12, kWideBar);
    // fit: 79
    printLineIn(console, 9, game.sameWidth("JEUX CREE PAR Torvek"));
    printLineIn(console, 10, "");
    // fit: 79
    console.printLine(game.sameWidth("IDEE:     Torvek"));
    printLineIn(console, 11, "");
    // fit: 79
    console.printLine(game.sameWidth("GRAPHISME: Torvek"));
    printLineIn(console, 12, "");
    // fit: 79
    console.printLine(game.sameWidth("MERCI D'AVOIR JOUE A GRILOU !"));
    printLineIn(console, 10, kWideBar);
    // The signature and its line of tildes, in the bottom right corner: 18
    // characters from column 62 to 79.
    console.moveCursor(22, 62);
    console.printLine(game.sameWidth(utf8ToCp437("╕ UN JEU DE Torvek")));
    console.moveCursor(23, 62);
    printLineIn(console, 9, std::string(18, '~'));
    sayShown(game, 3, 22);  // the texts and the signature, without the bars and tildes
    waitForEnter(game);
    console.clearScreen();
    // The victory song is left playing as the program ends.
    game.endProgram(EndReason::Credits);
}

}  // namespace grilou
