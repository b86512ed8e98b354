// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/StageLoader.h"

#include <algorithm>

#include "console/Console.h"
#include "console/InputParse.h"
#include "game/GameContext.h"
#include "stages/MapWords.h"

namespace grilou {

namespace {

constexpr int kMaxLines = 24;
constexpr std::size_t kMaxColumns = 80;
// A stage file is read no further than its 24th line, and never beyond 64 KiB:
// far more than 24 lines of 80 characters take, so that a huge file costs
// nothing and draws as its first 64 KiB do.
constexpr std::size_t kMaxStageBytes = 64 * 1024;

// The next line of the file from pos: ends at CR (CR LF counts as one line
// end); a lone LF stays in the line; bytes 0 are dropped.
std::string readLine(const std::string& bytes, std::size_t& pos) {
    std::string line;
    while (pos < bytes.size()) {
        char ch = bytes[pos++];
        if (ch == '\r') {
            if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
            break;
        }
        if (ch != '\0') line += ch;
    }
    return line;
}

// Every line the loader draws ends with a CR; after the 24th, or after the
// end-of-file mark, nothing more is needed.
bool holdsWhatIsDrawn(std::string_view bytes) {
    return bytes.find(kEndOfFileMark) != std::string_view::npos ||
           std::count(bytes.begin(), bytes.end(), '\r') >= kMaxLines;
}

std::string readStageFile(GameContext& game, const std::string& name) {
    std::string bytes = game.readDataFile("stages\\" + name, kMaxStageBytes, holdsWhatIsDrawn);
    // A text file ends at its end-of-file mark.
    if (auto mark = bytes.find(kEndOfFileMark); mark != std::string::npos) bytes.resize(mark);
    return bytes;
}

}  // namespace

std::string stageFileName(float number) {
    bool forest = number >= 1 && number <= 19 && number == static_cast<float>(static_cast<int>(number));
    bool house = number == 100 || number == 200 || number == 300 || number == 400 || number == 500;
    if (!forest && !house) return {};
    return "st" + std::to_string(static_cast<int>(number)) + ".ach";
}

void loadStage(GameContext& game, float number) {
    Console& console = game.console();
    console.clearScreen();
    console.setColor(10);
    std::string name = stageFileName(number);
    if (!name.empty()) {
        const std::string bytes = readStageFile(game, name);
        std::size_t pos = 0;
        for (int k = 1; k <= kMaxLines && pos < bytes.size(); ++k) {
            std::string line = readLine(bytes, pos);
            if (line.size() > kMaxColumns) line.resize(kMaxColumns);
            console.printLine(translateMapWords(game, line));
        }
    }
    console.setColor(15);
}

}  // namespace grilou
