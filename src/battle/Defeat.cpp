// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/Defeat.h"

#include "console/Console.h"
#include "console/Fatal.h"
#include "console/PictureScreen.h"
#include "game/GameContext.h"
#include "music/MusicPlayer.h"
#include "music/SongTable.h"
#include "widgets/ShownText.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {
constexpr int kPictureX = 120;
constexpr int kPictureY = 50;
}  // namespace

void showDefeat(GameContext& game) {
    Console& console = game.console();
    GameState& state = game.state();
    console.openPictureScreen();
    waitSeconds(game, 1);
    console.clearScreen();
    console.moveCursor(1, 1);
    console.setColor(2);
    // The defeat song replaces the battle song without a stop first.
    game.music().playMidi(state.midiDir + kSongDefeat);
    game.poll();
    // A picture that does not fit, or that did not load whole, is refused
    // like any other run-time fault.
    if (!putPicture(state.pictureBuffer, game.pictureBytesLoaded(), kPictureX, kPictureY, console.screen()))
        fail(fault::illegalFunctionCall());
    // Centred on the 40 columns of the picture screen, whatever the column.
    console.moveCursor(1, 35);
    printCentered40(game, "GRILOU EST MORT....");
    sayShown(game, 1, 1);
    console.waitKey();
    state.battleOutcome = 0;
    console.clearScreen();
    console.closePictureScreen();
    // The song is left playing as the program ends.
    game.endProgram(EndReason::Defeat);
}

}  // namespace grilou
