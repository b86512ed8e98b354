// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the whole game in the script mode on a small data folder made by the
// test: stage maps written from UTF-8 lines, a tiny defeat picture, no songs.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/TextCatalogue.h"
#include "host/Files.h"
#include "play/Game.h"
#include "support/MemoryFiles.h"

namespace grilou::test {

struct ScriptResult {
    std::string out;
    std::string err;
    int status = 0;

    // The rows of the n-th "screen" answer (0 = first, -1 = last), as UTF-8.
    std::vector<std::string> screen(int n = -1) const;
    // One row (1-based) of that screen, as UTF-8.
    std::string row(int row, int n = -1) const;
    // The value of a field in the n-th "state" answer (-1 = last).
    std::string field(const std::string& name, int n = -1) const;
    // The "music ..." lines, in order.
    std::vector<std::string> music() const;
    // The last line ("end esc", ...).
    std::string endLine() const;
    // Every line starting with the prefix (e.g. "cell ", "cursor ").
    std::vector<std::string> lines(const std::string& prefix) const;
};

class GameFixture {
public:
    GameFixture();
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // Runs from now on as with --speech: the texts spoken are kept for the
    // script's `speech` lines.
    void recordSpeech() { speech_ = true; }

    // Writes stages/stN.ach from UTF-8 lines (CP437 glyphs such as █ ♣ ☺ ° are
    // converted), with CR LF line ends.
    void stage(int number, const std::vector<std::string>& lines);
    // Writes raw bytes as stages/stN.ach.
    void stageBytes(int number, const std::string& bytes);
    // Writes the defeat picture from raw bytes (the default is a 1x1 picture).
    void picture(const std::string& bytes);

    // Runs the game with this script on the real files; saved games go to the
    // fixture folder.
    ScriptResult run(const std::string& script, double startTimeOfDay = 12 * 3600.0) const;
    // The same on another data folder (the shipped one, say), still working
    // in the fixture folder.
    ScriptResult runOn(const std::filesystem::path& dataDir, const std::string& script,
                       double startTimeOfDay = 12 * 3600.0) const;

    // The fixture's folder copied into memory, under the same paths, for runs
    // with faults of their own.
    MemoryFiles inMemory() const;
    // Runs on other files, with the fixture's folder for the data and the saves.
    ScriptResult runWith(Files& files, const std::string& script, double startTimeOfDay = 12 * 3600.0) const;

    // The language of every run: French unless a catalogue is given.
    void useTexts(TextCatalogue texts) { texts_ = std::move(texts); }

private:
    TextCatalogue texts_;
    std::filesystem::path dir_;
    bool speech_ = false;
};

// A stage map of the given size: a wall of █ around blank floor, with
// characters placed at (row, col) in UTF-8.
struct Placed {
    int row, col;
    std::string glyph;
};
std::vector<std::string> walledRoom(int rows, int cols, const std::vector<Placed>& placed = {});

// The bytes of a stage file made of UTF-8 lines, as GameFixture::stage writes them.
std::string stageText(const std::vector<std::string>& lines);

// Runs the game in the script mode on any files (in memory, say).
ScriptResult runScript(Files& files, const DataPaths& folders, const std::string& script,
                       double startTimeOfDay = 12 * 3600.0, bool recordSpeech = false, const TextCatalogue& texts = {});

}  // namespace grilou::test
