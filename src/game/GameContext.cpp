// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameContext.h"

#include <utility>

#include "console/Console.h"
#include "console/Fatal.h"
#include "console/FileFaultMessage.h"
#include "console/Runtime.h"

namespace grilou {

// Gives the subsystems their shared services, reads data files through the mapped paths and leaves
// a step by throwing. Texts are looked up in a catalogue held by reference, which must outlive the
// context; the default one is a function static for that reason.
const TextCatalogue& GameContext::frenchAsWritten() {
    static const TextCatalogue none;
    return none;
}

GameContext::GameContext(GameState& state, Runtime& runtime, Console& console, MusicPlayer& music, Files& files,
                         DataPaths paths, const TextCatalogue& texts)
    : runtime_(runtime), console_(console), music_(music), files_(files), paths_(std::move(paths)), state_(state),
      texts_(texts) {
    console_.setRedoLine(sameWidth(Console::frenchRedoLine()));
}

std::string GameContext::sameWidth(std::string_view french) const {
    std::string text(translated(french));
    // A 10-byte French text with a 7-byte translation gains 3 blanks; a longer translation is kept
    // whole.
    if (text.size() < french.size()) text.resize(french.size(), ' ');
    return text;
}

std::string GameContext::readDataFile(const std::string& gamePath, std::size_t maxBytes, const EnoughRead& enough) {
    const std::string hostPath = paths_.hostPath(gamePath);
    FileRead file = files_.read(hostPath, maxBytes, enough);
    // After a fault the bytes are empty and would pass for an empty file, so the fault is tested
    // first.
    if (file.fault != FileFault::None) fail(faultMessage(file.fault), hostPath);
    return std::move(file.bytes);
}

void GameContext::continueAt(ContinuePoint point) { throw ContinueAt{point}; }

void GameContext::endProgram(EndReason reason) { throw ProgramEnd{reason}; }

void GameContext::poll() { runtime_.poll(); }

Speech& GameContext::speech() { return runtime_.speech(); }

}  // namespace grilou
