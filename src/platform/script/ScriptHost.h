// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless script driver: keys come from a script, the clock is virtual
// and moves only while a "wait" runs, and the screen, the game state and the
// music requests are printed on request. The game's own code runs unchanged.

#include <deque>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/Host.h"
#include "platform/FrontEnd.h"

namespace grilou {

class Console;
struct GameState;
class RecordingMidiDriver;
class RecordedSpeech;

// The script ran out while the game was still running.
struct ScriptEnded {};

// A line of the script that cannot be carried out (exit status 2).
struct ScriptError {
    std::string message;
};

// The answers could not be written (a full disk, a closed pipe): the run
// stops, since whatever drives it can no longer see what happens (exit 1).
struct AnswersUnwritten {
    int error;  // the errno of the failed write, 0 when unknown
};

class ScriptHost final : public Host, public FrontEnd {
public:
    // The `music` lines read the requests `music` keeps (none: they answer
    // nothing).
    ScriptHost(std::istream& script, std::ostream& out, double startTimeOfDay, RecordingMidiDriver* music = nullptr);

    // What the report commands read: the console and the game state.
    void watch(const Console& console, const GameState& state) override;
    // What the `speech` line reads (with --speech); without it the line
    // answers `end speech` alone.
    void hear(RecordedSpeech& speech) { speech_ = &speech; }
    // `key f1` and `key f2` go to this handler as the line is read, and
    // never to the game (see SpeechKeys).
    void keepSpeechKeys(SpeechKeys::Handler handler) override { speechKeys_.keep(std::move(handler)); }

    double elapsedSeconds() override { return now_; }
    double startTimeOfDay() override { return startTimeOfDay_; }
    std::optional<std::string> takeKey() override;
    void idleUntil(double elapsedDeadline) override;
    void sleepUntil(double elapsedDeadline) override;
    void bell() override {}
    void attachScreen(const ScreenModel& screen) override { screen_ = &screen; }

    // Prints the music requests not yet reported, one "music ..." line each.
    void flushMusic();

    // What the "shot" line writes the screen with: false, with the reason in
    // `error`, when the file could not be written. Without one the line is
    // refused.
    using ShotWriter =
        std::function<bool(const ScreenModel& screen, double elapsed, const std::string& path, std::string& error)>;
    void allowShots(ShotWriter write) { shots_ = std::move(write); }
    // Refuses every "shot" line, saying why: a recording someone sent must
    // not write a file of its own choosing.
    void refuseShots(std::string why) {
        shots_ = nullptr;
        shotsRefused_ = std::move(why);
    }
    // Where a `savefile` line puts its file: savesDir through `files`.
    void keepSavesIn(Files& files, std::string savesDir);

private:
    bool runNextCommand();
    void runCommand(const std::string& line);
    void needArgs(const std::vector<std::string>& args, std::size_t count) const;
    void queueKeys(const std::vector<std::string>& args);
    void queueText(const std::string& line);
    void startWait(const std::vector<std::string>& args);
    void reportCell(const std::vector<std::string>& args);
    void reportPixel(const std::vector<std::string>& args);
    void reportPlain(const std::string& command);
    void takeShot(const std::vector<std::string>& args);
    void putSaveFile(const std::string& arguments);
    void queueKeyName(const std::string& name);
    void flushAnswers();
    [[noreturn]] void badLine(const std::string& why) const;

    std::istream& script_;
    std::ostream& out_;
    double startTimeOfDay_;
    double now_ = 0;
    double waitEnd_ = 0;
    int lineNumber_ = 0;
    std::deque<std::string> keys_;
    const ScreenModel* screen_ = nullptr;
    const Console* console_ = nullptr;
    const GameState* state_ = nullptr;
    RecordingMidiDriver* music_ = nullptr;
    RecordedSpeech* speech_ = nullptr;
    SpeechKeys speechKeys_;
    ShotWriter shots_;
    std::string shotsRefused_ = "shot cannot write pictures here";
    Files* files_ = nullptr;
    std::string savesDir_;
};

// Parses "HH:MM:SS" or "HH:MM:SS.hh" into seconds since midnight; -1 when malformed.
double parseClockOption(const std::string& text);

}  // namespace grilou
