// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameFixture.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "console/Cp437.h"
#include "platform/files/PosixFiles.h"
#include "platform/script/ScriptRun.h"

namespace grilou::test {

namespace fs = std::filesystem;

namespace {

// Splits at LF; a final LF adds no empty last line and an empty text gives no lines, which
// `endLine` relies on.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary mode keeps CR LF and zero bytes as given; a file already at the path is replaced, so a
// test can write a stage or the picture again.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Collects the rows after each screen marker in the output, text and picture screens numbered
// together, then picks one. A number out of range gives an empty vector, not a fault.
std::vector<std::string> ScriptResult::screen(int n) const {
    auto all = splitLines(out);
    std::vector<std::vector<std::string>> screens;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "screen text" || all[i] == "screen picture") {
            // The marker is line i and its rows are lines i + 1 to i + 25; the end is clipped to
            // the output, so a screen cut short gives fewer rows.
            std::vector<std::string> rows(all.begin() + static_cast<long>(i) + 1,
                                          all.begin() + static_cast<long>(std::min(all.size(), i + 26)));
            screens.push_back(rows);
        }
    }
    if (screens.empty()) return {};
    // Negative numbers count from the end: with 3 screens, -1 becomes 2, and -4 becomes -1, which
    // the next test refuses.
    int index = n < 0 ? static_cast<int>(screens.size()) + n : n;
    if (index < 0 || index >= static_cast<int>(screens.size())) return {};
    return screens[static_cast<std::size_t>(index)];
}

// An empty string means a row out of range, a missing screen or a row that is itself empty.
std::string ScriptResult::row(int row, int n) const {
    auto rows = screen(n);
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    return rows[static_cast<std::size_t>(row - 1)];
}

// Gathers the field's values from between the "state" and "end state" lines, then picks as
// `screen` does. It is the matching lines that n counts, so n is the number of the state answer as
// long as each answer has the field once.
std::string ScriptResult::field(const std::string& name, int n) const {
    auto all = splitLines(out);
    std::vector<std::string> values;
    bool inState = false;
    for (const auto& line : all) {
        if (line == "state") inState = true;
        else if (line == "end state") inState = false;
        else if (inState && line.rfind(name + " ", 0) == 0) values.push_back(line.substr(name.size() + 1));
    }
    // Not an empty string, since a field may have an empty value.
    if (values.empty()) return "<none>";
    int index = n < 0 ? static_cast<int>(values.size()) + n : n;
    if (index < 0 || index >= static_cast<int>(values.size())) return "<none>";
    return values[static_cast<std::size_t>(index)];
}

std::vector<std::string> ScriptResult::music() const {
    std::vector<std::string> lines;
    for (const auto& line : splitLines(out))
        if (line.rfind("music ", 0) == 0) lines.push_back(line);
    return lines;
}

std::string ScriptResult::endLine() const {
    auto all = splitLines(out);
    return all.empty() ? "" : all.back();
}

std::vector<std::string> ScriptResult::lines(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& line : splitLines(out))
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

GameFixture::GameFixture() {
    std::random_device seed;
    // Two random numbers in the name keep fixtures that live at the same time in folders of their
    // own.
    dir_ = fs::temp_directory_path() / ("grilou-test-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(dir_ / "stages");
    fs::create_directories(dir_ / "img");
    fs::create_directories(dir_ / "midi");
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    picture(std::string("\xFD\0\0\0\0\x05\0\x08\0\x01\0\x0F", 12));
}

GameFixture::~GameFixture() {
    // With an error code the removal reports failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void GameFixture::stage(int number, const std::vector<std::string>& lines) { stageBytes(number, stageText(lines)); }

void GameFixture::stageBytes(int number, const std::string& bytes) {
    writeFile(dir_ / "stages" / ("st" + std::to_string(number) + ".ach"), bytes);
}

void GameFixture::picture(const std::string& bytes) { writeFile(dir_ / "img" / "perdu.bsv", bytes); }

ScriptResult GameFixture::run(const std::string& script, double startTimeOfDay) const {
    return runOn(dir_, script, startTimeOfDay);
}

ScriptResult GameFixture::runOn(const fs::path& dataDir, const std::string& script, double startTimeOfDay) const {
    PosixFiles files;
    return runScript(files, DataPaths{dataDir.string(), dir_.string()}, script, startTimeOfDay, speech_, texts_);
}

MemoryFiles GameFixture::inMemory() const {
    MemoryFiles files;
    // The iterator below visits what is in the folder but not the folder itself. The copy is a
    // snapshot: a stage written later does not reach it.
    files.makeFolder(dir_.string());
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        if (entry.is_directory()) files.makeFolder(entry.path().string());
        else files.put(entry.path().string(), fileBytes(entry.path()));
    }
    return files;
}

ScriptResult GameFixture::runWith(Files& files, const std::string& script, double startTimeOfDay) const {
    return runScript(files, DataPaths{dir_.string(), dir_.string()}, script, startTimeOfDay, speech_, texts_);
}

ScriptResult runScript(Files& files, const DataPaths& folders, const std::string& script, double startTimeOfDay,
                       bool recordSpeech, const TextCatalogue& texts) {
    ScriptResult result;
    std::istringstream in(script);
    std::ostringstream out, err;
    Choices choices;
    choices.options.speech = recordSpeech;
    choices.language.screenTexts = texts;
    result.status = runScriptMode(choices, {in, out, err}, startTimeOfDay, files, folders);
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::string stageText(const std::vector<std::string>& lines) {
    std::string bytes;
    // The last line gets its CR LF too.
    for (const auto& line : lines) bytes += utf8ToCp437(line) + "\r\n";
    return bytes;
}

std::vector<std::string> walledRoom(int rows, int cols, const std::vector<Placed>& placed) {
    auto at = [](int index) { return static_cast<std::size_t>(index); };  // never negative here
    // Each cell is a string because a glyph such as █ takes several bytes in UTF-8.
    std::vector<std::vector<std::string>> grid(at(rows), std::vector<std::string>(at(cols), " "));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1) grid[at(r)][at(c)] = "█";
    for (const auto& p : placed)
        if (p.row >= 1 && p.row <= rows && p.col >= 1 && p.col <= cols) grid[at(p.row - 1)][at(p.col - 1)] = p.glyph;

    std::vector<std::string> lines;
    for (const auto& row : grid) {
        std::string line;
        for (const auto& ch : row) line += ch;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace grilou::test
