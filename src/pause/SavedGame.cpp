#include "pause/SavedGame.h"

#include <optional>
#include <string>

#include "console/Console.h"
#include "console/Fatal.h"
#include "console/Runtime.h"
#include "core/Game.h"
#include "pause/SaveFiles.h"
#include "pause/SavedGameFile.h"
#include "widgets/TextHelpers.h"

namespace grilou {

namespace {

constexpr float kPromptRow = 17;

std::string askName(Game& game, const char* prompt) {
    game.console().moveCursor(kPromptRow, 1);
    return game.console().inputText(prompt);
}

void showOnPromptRow(Game& game, const std::string& text) {
    game.console().moveCursor(kPromptRow, 1);
    game.console().printLine(text);
}

// A save or load that failed: the fault's message replaces the prompt, one
// key is waited for, and play goes on as it was before the attempt.
[[noreturn]] void refuse(Game& game, const std::string& message) {
    Console& console = game.console();
    console.moveCursor(kPromptRow, 1);
    console.printLine(std::string(80, ' '));
    showOnPromptRow(game, message);
    waitAnyKey(game);
    game.continueAt(ContinuePoint::ReenterStage);
}

}  // namespace

void saveGame(Game& game) {
    game.runtime().event().switchOff();
    const std::string name = askName(game, "NOM DE LA SAUVEGARDE");
    if (auto refusal = refuseName(name)) refuse(game, *refusal);
    const std::string bytes = formatSavedGame(savedGameFrom(game.state()));
    if (auto fault = writeSaveFile(game.files(), savePath(game.paths().savesDir, name), bytes)) refuse(game, *fault);
    showOnPromptRow(game, "SAUVEGARDE..." + std::string(20, ' '));
    waitSeconds(game, 1);
    showOnPromptRow(game, std::string(22, ' '));
    game.armEncounters();
    game.continueAt(ContinuePoint::ReenterStage);
}

void loadGame(Game& game) {
    game.runtime().event().switchOff();
    const std::string name = askName(game, "NOM DU CHARGEMENT");
    if (auto refusal = refuseName(name)) refuse(game, *refusal);
    SaveFileRead file = readSaveFile(game.files(), savePath(game.paths().savesDir, name));
    if (!file.fault.empty()) refuse(game, file.fault);
    auto saved = parseSavedGame(file.bytes, !file.wholeFile);
    if (!saved) refuse(game, fault::inputPastEnd());
    waitSeconds(game, 1);
    showOnPromptRow(game, "CHARGEMENT..." + std::string(34, ' '));
    applySavedGame(*saved, game.state());
    waitSeconds(game, 1);
    showOnPromptRow(game, std::string(22, ' '));
    game.continueAt(ContinuePoint::ReenterStage);
}

}  // namespace grilou
