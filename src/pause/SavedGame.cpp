// SPDX-License-Identifier: GPL-3.0-or-later
#include "pause/SavedGame.h"

#include <optional>
#include <string>

#include "battle/Encounters.h"
#include "console/Console.h"
#include "console/Fatal.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "pause/SaveFiles.h"
#include "pause/SavedGameFile.h"
#include "widgets/ShownText.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

// Asks for a name on the prompt row, then writes the game state to that name's file or replaces it
// with what the file holds. Both ways check the name before its path is built, and go on at the
// stage re-entry whether they succeed or fail. The refusal never returns, so the lines after each
// check can count on a good value. Loaded values are applied only once the read and the parse have
// both succeeded.
constexpr float kPromptRow = 17;

std::string askName(GameContext& game, const char* prompt, EntryPurpose purpose) {
    game.console().moveCursor(kPromptRow, 1);
    return game.console().inputText(game.translated(prompt), purpose);
}

// A save or load that failed: the fault's message replaces the prompt, one
// key is waited for, and play goes on as it was before the attempt.
[[noreturn]] void refuse(GameContext& game, const std::string& message) {
    // All 80 columns are cleared, so nothing of the prompt or the typed name shows beside a
    // shorter message.
    blankAt(game, kPromptRow, 1, 80);
    printLineAt(game, message, kPromptRow, 1);
    sayShown(game, kPromptRow, kPromptRow);
    waitAnyKey(game);
    game.continueAt(ContinuePoint::ReenterStage);
}

}  // namespace

void saveGame(GameContext& game) {
    game.runtime().event().switchOff();
    const std::string name = askName(game, "NOM DE LA SAUVEGARDE", EntryPurpose::SaveName);
    if (auto refusal = refuseName(name)) refuse(game, *refusal);
    const std::string bytes = formatSavedGame(savedGameFrom(game.state()));
    if (auto fault = writeSaveFile(game.files(), savePath(game.paths().savesDir, name), bytes)) refuse(game, *fault);
    // The blanks wipe the prompt: in French, 13 characters and 20 blanks cover 33 columns.
    printLineAt(game, game.sameWidth("SAUVEGARDE...") + std::string(20, ' '), kPromptRow, 1);
    sayShown(game, kPromptRow, kPromptRow);
    waitSeconds(game, 1);
    blankAt(game, kPromptRow, 1, 22);
    armEncounters(game);
    game.continueAt(ContinuePoint::ReenterStage);
}

void loadGame(GameContext& game) {
    game.runtime().event().switchOff();
    const std::string name = askName(game, "NOM DU CHARGEMENT", EntryPurpose::LoadName);
    if (auto refusal = refuseName(name)) refuse(game, *refusal);
    SaveFileRead file = readSaveFile(game.files(), savePath(game.paths().savesDir, name));
    if (!file.fault.empty()) refuse(game, file.fault);
    // A file that goes on past the read limit is parsed as cut short, so a number broken there is
    // not taken for a whole one.
    auto saved = parseSavedGame(file.bytes, !file.wholeFile);
    if (!saved) refuse(game, fault::inputPastEnd());
    waitSeconds(game, 1);
    printLineAt(game, game.sameWidth("CHARGEMENT...") + std::string(34, ' '), kPromptRow, 1);
    sayShown(game, kPromptRow, kPromptRow);
    applySavedGame(*saved, game.state());
    waitSeconds(game, 1);
    blankAt(game, kPromptRow, 1, 22);
    game.continueAt(ContinuePoint::ReenterStage);
}

}  // namespace grilou
