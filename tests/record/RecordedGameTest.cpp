// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game on the shipped maps, played through the recording host on
// the script host: its recording, with the script's questions put back
// between its keys, gives every answer the script got, at noon and across
// midnight.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "pause/SavedGameFile.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/files/PosixFiles.h"
#include "platform/record/CarriedSaves.h"
#include "platform/record/RecordingHost.h"
#include "platform/record/ScriptHeader.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptReport.h"
#include "platform/script/ScriptRun.h"
#include "support/GameFixture.h"
#include "support/TestText.h"

namespace grilou {
namespace {

namespace fs = std::filesystem;
using test::readFile;

std::vector<std::string> lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string command(const std::string& line) {
    auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return "";
    return line.substr(first, line.find_first_of(" \t", first) - first);
}

bool isKeys(const std::string& line) { return command(line) == "key" || command(line) == "type"; }

// The questions of a script (screen, state, music...) sit between its key
// lines, either before the waits that follow a key line or after them. The
// recording has one key line for each of the script's, and one wait at most
// before it, so each question goes back on the same side of that wait. The
// questions after the last key line come with their waits, as in the script.
std::string weave(const std::string& script, const std::string& recording) {
    struct Gap {
        std::vector<std::string> beforeWaits, afterWaits;
    };
    std::vector<Gap> gaps(1);
    std::vector<std::string> tail;
    bool waited = false;
    for (const auto& line : lines(script)) {
        if (command(line).empty()) continue;
        tail.push_back(line);
        if (isKeys(line)) {
            gaps.emplace_back();
            tail.clear();
            waited = false;
        } else if (command(line) == "wait") {
            waited = true;
            EXPECT_TRUE(gaps.back().afterWaits.empty()) << "a question between two waits: " << line;
        } else {
            (waited ? gaps.back().afterWaits : gaps.back().beforeWaits).push_back(line);
        }
    }
    std::string woven;
    std::size_t gap = 0;
    auto add = [&](const std::vector<std::string>& some) {
        for (const auto& line : some) woven += line + '\n';
    };
    for (const auto& line : lines(recording)) {
        if (isKeys(line)) {
            add(gaps[gap].afterWaits);
            ++gap;
            woven += line + '\n';
            add(gaps[gap].beforeWaits);
        } else {
            woven += line + '\n';
        }
    }
    EXPECT_EQ(gap + 1, gaps.size()) << "the recording has not one key line for each of the script's";
    add(tail);
    return woven;
}

struct ScriptRun {
    std::string out, err;
    int status = 0;
};

// Runs a script in the folder given (where its saved games go), through a
// recording host carrying the folder's saved games when `recording` is
// given, and on files that keep the saves in memory when `inMemory` is set,
// as a recording is played.
ScriptRun runIn(const fs::path& folder, const std::string& script, double startTime, std::ostream* recording,
                bool inMemory = false) {
    ScriptRun run;
    std::istringstream in(script);
    std::ostringstream out, err;
    PosixFiles disk;
    MemoryOverlayFiles overlay(disk);
    Files& files = inMemory ? static_cast<Files&>(overlay) : disk;
    std::unique_ptr<RecordingHost> recorder;
    HostWrapper wrap;
    if (recording)
        wrap = [&](Host& inner) -> Host& {
            recorder = std::make_unique<RecordingHost>(inner, *recording, "test", savedGamesToCarry(folder, files));
            return *recorder;
        };
    DataPaths folders;
    folders.dataDir = GRILOU_DATA_DIR;
    folders.savesDir = folder.string();
    run.status = runScriptMode(Choices{}, {in, out, err}, startTime, files, folders, wrap);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class RecordedGame : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedGame, ReplaysToTheSameAnswers) {
    const std::string script = readFile(GRILOU_WHOLE_GAME_SCRIPT);
    const double startTime = parseClockOption(GetParam());
    test::GameFixture plainFolder, recordFolder, replayFolder;

    ScriptRun plain = runIn(plainFolder.dir(), script, startTime, nullptr);
    ASSERT_EQ(plain.out.substr(plain.out.rfind("end ")), "end credits\n") << plain.err;

    std::ostringstream recording;
    ScriptRun recorded = runIn(recordFolder.dir(), script, startTime, &recording);
    EXPECT_EQ(recorded.out, plain.out) << "recording changed the game";

    // The replay takes its clock from the recording's first line.
    std::istringstream woven(weave(script, recording.str()));
    ScriptHeader header(woven);
    ASSERT_TRUE(header.clock()) << recording.str().substr(0, 80);
    std::string replayScript((std::istreambuf_iterator<char>(header.script())), std::istreambuf_iterator<char>());
    ScriptRun replayed = runIn(replayFolder.dir(), replayScript, parseClockOption(*header.clock()), nullptr);
    EXPECT_EQ(replayed.out, plain.out) << replayed.err;
    EXPECT_EQ(replayed.status, plain.status);
    EXPECT_EQ(readFile((replayFolder.dir() / "GRILOU1.grl").c_str()),
              readFile((plainFolder.dir() / "GRILOU1.grl").c_str()));
}

// A game that loads a saved game, recorded: its recording alone replays it
// in a folder without that save, to the same answers, and leaves the folder
// as it was.
TEST(RecordedGames, CarryTheSavedGamesTheyLoad) {
    const std::string script = "wait 1\nkey enter down enter\ntype LOIN\nkey enter\nwait 3\nscreen\nstate\n"
                               "key right\nwait 1\nscreen\nkey esc\nwait 1\n";
    test::GameFixture playFolder, replayFolder;
    const std::string saved = formatSavedGame(SavedGame{{12, 30, 1, 9, 8, 123, 3, 2, 1, 1, 0, 0, 0}});
    std::ofstream(playFolder.dir() / "LOIN.grl", std::ios::binary) << saved;

    std::ostringstream recording;
    ScriptRun played = runIn(playFolder.dir(), script, 12 * 3600.0, &recording);
    ASSERT_NE(played.out.find("money 123\n"), std::string::npos) << "the save was not loaded";
    EXPECT_EQ(lines(recording.str()).at(1), "savefile LOIN.grl " + quoteText(saved));

    const auto before = std::distance(fs::directory_iterator(replayFolder.dir()), fs::directory_iterator());
    ASSERT_FALSE(fs::exists(replayFolder.dir() / "LOIN.grl"));
    ScriptRun replayed = runIn(replayFolder.dir(), weave(script, recording.str()), 12 * 3600.0, nullptr, true);
    EXPECT_EQ(replayed.out, played.out) << replayed.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(replayFolder.dir()), fs::directory_iterator()), before);
}

INSTANTIATE_TEST_SUITE_P(StartClocks, RecordedGame, ::testing::Values("12:00:00", "23:59:58"),
                         [](const auto& start) { return start.index == 0 ? "AtNoon" : "AcrossMidnight"; });

}  // namespace
}  // namespace grilou
