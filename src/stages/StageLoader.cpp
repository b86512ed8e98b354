#include "stages/StageLoader.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "console/Console.h"
#include "console/Fatal.h"
#include "core/Game.h"

namespace grilou {

namespace {

constexpr int kMaxLines = 24;
constexpr std::size_t kMaxColumns = 80;
constexpr char kEndOfFileMark = 26;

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

std::string readStageFile(const std::string& hostPath) {
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) {
        std::error_code ignored;
        auto folder = std::filesystem::path(hostPath).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) fail(fault::pathNotFound(), hostPath);
        fail(fault::fromErrno(errno == 0 ? ENOENT : errno), hostPath);
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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

void loadStage(Game& game, float number) {
    Console& console = game.console();
    console.clearScreen();
    console.setColor(10);
    std::string name = stageFileName(number);
    if (!name.empty()) {
        std::string bytes = readStageFile(game.paths().hostPath("stages\\" + name));
        std::size_t pos = 0;
        for (int k = 1; k <= kMaxLines && pos < bytes.size(); ++k) {
            std::string line = readLine(bytes, pos);
            if (line.size() > kMaxColumns) line.resize(kMaxColumns);
            console.printLine(line);
        }
    }
    console.setColor(15);
}

}  // namespace grilou
