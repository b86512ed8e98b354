// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/Game.h"

#include <utility>

#include "battle/Encounters.h"
#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Fatal.h"
#include "console/Glyphs.h"
#include "console/PictureScreen.h"
#include "console/Runtime.h"
#include "host/Host.h"
#include "host/Speech.h"
#include "music/MusicPlayer.h"
#include "music/SongTable.h"
#include "stages/SpokenTexts.h"
#include "stages/StageLoader.h"
#include "stages/StepOutcome.h"

namespace grilou {

// Plays one game from start-up to its end. run() fills the shared state once through startup(),
// then loops over two ways into a stage: reenterStage() draws the map and goes on into
// startStage(), which ends in a main loop that never returns. Control therefore moves by
// exceptions: ContinueAt picks the next way in, while ProgramEnd and FatalError leave the loop
// with a result. The stage number and the hero's cell carry over between passes in the state.
Game::Game(GameState& state, Runtime& runtime, Console& console, MusicPlayer& music, Files& files, DataPaths paths,
           const TextCatalogue& texts)
    : GameContext(state, runtime, console, music, files, std::move(paths), texts) {}

GameResult Game::run() {
    try {
        startup();
        // startup() draws no map, so the first pass has to be the one that does.
        ContinuePoint next = ContinuePoint::ReenterStage;
        for (;;) {
            try {
                if (next == ContinuePoint::ReenterStage) reenterStage();
                else startStage();
            } catch (const ContinueAt& continuation) {
                // Catching inside the loop unwinds the step that changed the stage, so the stack
                // does not grow with each change. A side exit, for example, comes back here with
                // StartStage.
                next = continuation.point;
            }
        }
    } catch (const ProgramEnd& end) {
        return GameResult{end.reason, 0, {}, {}};
    } catch (const FatalError& error) {
        // The message is shown, and reported, in the player's language.
        showFatal(error.message);
        return GameResult{EndReason::Fatal, 1, std::string(translated(error.message)), error.detail};
    }
}

// The French message is shown, and spoken, in the player's language.
void Game::showFatal(const std::string& message) {
    // fit: 79
    const std::string anyKey = utf8ToCp437("Appuyez sur une touche pour retourner au système");
    console_.printLine(sameWidth(message));
    console_.printLine(sameWidth(anyKey));
    speech().say(std::string(translated(message)) + ". " + std::string(translated(anyKey)));
    // The key is read without delivering the periodic event: the game is over.
    while (!runtime_.host().takeKey()) runtime_.idleForKey();
}

void Game::startup() {
    console_.clearScreen();
    state_.midiLoaded = 0;
    state_.midiStartTime = 0;
    state_.midiVector = 129;
    state_.imageDir = "img\\";
    state_.pictureBuffer.assign(kPictureBufferElements, 0);
    // A picture file that does not hold its whole picture loads nothing and is never drawn.
    const std::string picture = readDataFile(state_.imageDir + "perdu.bsv", kPictureFileMaxBytes);
    if (loadPicture(picture, state_.pictureBuffer) == PictureLoad::Loaded)
        pictureBytesLoaded_ = pictureDimensions(state_.pictureBuffer).bytes();
    // Ownership is kept as the words "true" and "false", so a test has to compare text.
    state_.firstWeaponOwned = "true";
    state_.bowOwned = "false";
    state_.swordOwned = "false";
    state_.midiDir = "midi\\";
    console_.clearScreen();
    state_.potions = 0;
    state_.ethers = 0;
    state_.money = 1;
    state_.attack = 1;
    state_.defense = 5;
    state_.level = 1;
    state_.stage = 1;
    state_.heroRow = 2;
    state_.heroCol = 4;
    // Built from midiDir, which has to be set first.
    state_.battleSongPath = state_.midiDir + "battle.mid";
    console_.clearScreen();
}

void Game::reenterStage() {
    console_.clearScreen();
    loadStage(*this, state_.stage);
    console_.setColor(15);
    const std::string hero = glyph::text(glyph::kHero);
    if (state_.stage == 1) {
        console_.moveCursor(2, 4);
        console_.printLine(hero);
        console_.moveCursor(2, 4);
    } else if (state_.stage > 1) {
        console_.moveCursor(state_.heroRow, state_.heroCol);
        console_.printLine(hero);
        console_.moveCursor(state_.heroRow, state_.heroCol);
    }
    startStage();
}

// Expects the map on the screen already: the side exits and doors load it before they continue
// here.
void Game::startStage() {
    speech().say(spoken::stageName(*this, state_.stage));
    if (auto song = songForStage(state_.stage)) music_.playMidi(state_.midiDir + *song);
    armEncounters(*this);
    // The mark comes before the hero, so that he is drawn on top should they share a cell. It sets
    // its own colour, hence the 15 set again below.
    if (const auto mark = stageMark(state_.stage)) {
        console_.moveCursor(static_cast<float>(mark->at.row), static_cast<float>(mark->at.col));
        console_.setColor(static_cast<float>(mark->color));
        console_.printLine(glyph::text(mark->glyph));
    }
    console_.moveCursor(state_.heroRow, state_.heroCol);
    console_.setColor(15);
    console_.printLine(glyph::text(glyph::kHero));
    // heroStep takes the hero's position from the cursor, so the cursor has to return to his cell
    // before the main loop starts.
    console_.moveCursor(state_.heroRow, state_.heroCol);
    mainLoop();
}

}  // namespace grilou
