// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptHost.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <vector>

#include "console/Console.h"
#include "console/OutsideText.h"
#include "console/ScreenModel.h"
#include "game/GameState.h"
#include "host/Keys.h"
#include "music/RecordingMidiDriver.h"
#include "platform/KeyNames.h"
#include "platform/script/SaveFileLine.h"
#include "platform/script/ScriptLine.h"
#include "platform/script/ScriptReport.h"
#include "platform/speech/RecordedSpeech.h"

namespace grilou {

namespace {

// Every byte that separates words or makes a line blank: blank, tab, and the
// carriage return, form feed, vertical tab and new line that editors and pipes
// may leave in a line.
constexpr const char* kWhiteSpace = " \t\r\f\v\n";

// Runs of white space count as one separator, so no word is empty; a blank line gives an empty
// list.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t start = line.find_first_not_of(kWhiteSpace); start != std::string::npos;) {
        std::size_t end = line.find_first_of(kWhiteSpace, start);
        out.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(kWhiteSpace, end);
    }
    return out;
}

// The whole text must be consumed: "12x" fails, and so does a number too large for an int.
bool parseInt(const std::string& text, int& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// The longest wait a script may ask for: about 116 days, far more than any
// play needs, and small enough that the virtual clock keeps its tick
// resolution whatever a script adds up.
constexpr double kLongestWait = 10'000'000;

// A decimal number of seconds, digits with at most one point, 0 to kLongestWait.
bool parseSeconds(const std::string& text, double& value) {
    // Letting only digits and points through keeps out the signs, exponents, "inf" and hexadecimal
    // forms that strtod would accept.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    if (std::count(text.begin(), text.end(), '.') > 1 || text == ".") return false;
    // strtod rather than from_chars, which not every C++ library has for
    // double; the text is digits and a point, read the same in any locale the
    // game runs in (it never sets one).
    // A value too small for a double (underflow) is refused as from_chars
    // refuses it, rather than read as 0.
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    return value >= 0 && value <= kLongestWait;
}

}  // namespace

double parseClockOption(const std::string& text) {
    int h = 0, m = 0, s = 0, hundredths = 0;
    char extra = 0;
    // The last %c catches trailing text by raising the count to 5. The length tests below then
    // demand two digits' width per field: "9:05:00" reads three fields but has 7 characters, and
    // is refused.
    int fields = std::sscanf(text.c_str(), "%2d:%2d:%2d.%2d%c", &h, &m, &s, &hundredths, &extra);
    bool plain = fields == 3 && text.size() == 8;
    bool withHundredths = fields == 4 && text.size() == 11;
    if (!plain && !withHundredths) return -1;
    // %2d also reads a sign, hence the tests below zero.
    if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0 || hundredths < 0) return -1;
    // 12:35:00.50 gives 755 minutes, then 45300 seconds, then 45300.5.
    return ((h * 60.0 + m) * 60.0 + s) + hundredths / 100.0;
}

ScriptHost::ScriptHost(std::istream& script, std::ostream& out, double startTimeOfDay, RecordingMidiDriver* music)
    : script_(script), out_(out), startTimeOfDay_(startTimeOfDay), music_(music) {}

void ScriptHost::watch(const Console& console, const GameState& state) {
    console_ = &console;
    state_ = &state;
}

std::optional<std::string> ScriptHost::takeKey() {
    if (keys_.empty()) return std::nullopt;
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptHost::idleUntil(double elapsedDeadline) {
    // With no deadline the game waits for a key: the script's waits pass
    // until it gives one.
    if (!hasDeadline(elapsedDeadline)) elapsedDeadline = kNoDeadline;
    // A pending key or a reached deadline ends the call before more script is read. Otherwise the
    // clock first runs out the current wait, and only then does the next command run. With `wait
    // 5` begun at 0 and a deadline of 2, the clock stops at 2; a later call with deadline 10 goes
    // on to 5 before reading another line.
    for (;;) {
        if (!keys_.empty() || elapsedDeadline <= now_) return;
        if (waitEnd_ > now_) {
            now_ = std::min(elapsedDeadline, waitEnd_);
            continue;
        }
        if (!runNextCommand()) throw ScriptEnded{};
    }
}

void ScriptHost::sleepUntil(double elapsedDeadline) {
    if (!hasDeadline(elapsedDeadline)) elapsedDeadline = kNoDeadline;
    // Unlike idleUntil, keys do not end this wait: those the script gives meanwhile stay in the
    // buffer for takeKey.
    while (elapsedDeadline > now_) {
        if (waitEnd_ > now_) now_ = std::min(elapsedDeadline, waitEnd_);
        else if (!runNextCommand()) throw ScriptEnded{};
    }
}

void ScriptHost::flushMusic() {
    if (!music_) return;
    for (const auto& request : music_->takeRequests()) out_ << request << '\n';
    flushAnswers();
}

void ScriptHost::flushAnswers() {
    // Cleared so that the exception does not carry an error number left by some earlier call.
    errno = 0;
    out_.flush();
    if (!out_) throw AnswersUnwritten{errno};
}

void ScriptHost::badLine(const std::string& why) const {
    throw ScriptError{"script line " + std::to_string(lineNumber_) + ": " + why};
}

bool ScriptHost::runNextCommand() {
    std::string line;
    for (;;) {
        const ScriptLineRead read = readScriptLine(script_, line);
        if (read == ScriptLineRead::End) break;
        // Blank and comment lines are counted as well, before any check, so that badLine names the
        // line's true place in the script.
        ++lineNumber_;
        if (read == ScriptLineRead::TooLong) badLine("longer than " + std::to_string(kLongestScriptLine) + " bytes");
        auto first = line.find_first_not_of(kWhiteSpace);
        if (first == std::string::npos || line[first] == '#') continue;
        // Leading white space is cut here because queueText and `savefile` take the command to
        // start at the first character.
        runCommand(line.substr(first));
        // Each command's answers go out before the next line is read, so a failed write stops the
        // script at that command.
        flushAnswers();
        return true;
    }
    return false;
}

void ScriptHost::queueKeyName(const std::string& name) {
    // F1 and F2 are spoken as the line is read (with --speech) and never queued.
    if (name == "f1" || name == "f2") {
        speechKeys_.take(name == "f1" ? keys::kF1 : keys::kF2);
        return;
    }
    auto code = keyCodeNamed(name);
    if (!code) badLine("unknown key \"" + outsideText(name) + "\"");
    keys_.push_back(std::move(*code));
}

void ScriptHost::runCommand(const std::string& line) {
    const std::vector<std::string> args = words(line);
    // There is always a first word, because runNextCommand skips blank lines.
    const std::string& command = args[0];
    if (command == "key") return queueKeys(args);
    // `type` and `savefile` get the raw line, as splitting it into words would lose repeated
    // blanks in the text or the file name.
    if (command == "type") return queueText(line);
    if (command == "wait") return startWait(args);
    if (command == "cell") return reportCell(args);
    if (command == "pixel") return reportPixel(args);
    if (command == "shot") return takeShot(args);
    // A bare `savefile` must not reach substr, which throws when the start lies past the end; it
    // passes empty arguments and gets the usual fault.
    if (command == "savefile") return putSaveFile(line.size() > command.size() ? line.substr(command.size() + 1) : "");
    for (const char* report : {"screen", "colors", "cursor", "state", "music", "pixels", "speech"}) {
        if (command != report) continue;
        needArgs(args, 0);
        return reportPlain(command);
    }
    badLine("unknown command \"" + outsideText(command) + "\"");
}

// The Files object is borrowed and must outlive this host's use of it. An empty folder name counts
// as having none.
void ScriptHost::keepSavesIn(Files& files, std::string savesDir) {
    files_ = &files;
    savesDir_ = std::move(savesDir);
}

void ScriptHost::putSaveFile(const std::string& arguments) {
    SaveFileParse parse = parseSaveFileArguments(arguments);
    // badLine throws, so the lines after this one can rely on the file being there.
    if (!parse.file) badLine(parse.fault);
    const std::string& name = parse.file->name;
    if (!files_ || savesDir_.empty()) badLine("savefile: no saves folder to put " + outsideText(name) + " into");
    if (files_->replace(savesDir_ + "/" + name, parse.file->bytes) != FileFault::None)
        badLine("savefile could not write " + outsideText(name) + " into the saves folder");
}

void ScriptHost::needArgs(const std::vector<std::string>& args, std::size_t count) const {
    // args holds the command itself too, hence the one extra.
    if (args.size() != count + 1) badLine(args[0] + " takes " + std::to_string(count) + " argument(s)");
}

void ScriptHost::queueKeys(const std::vector<std::string>& args) {
    if (args.size() < 2) badLine("key needs at least one key name");
    for (std::size_t i = 1; i < args.size(); ++i) queueKeyName(args[i]);
}

// Everything after the first blank, one key per character.
void ScriptHost::queueText(const std::string& line) {
    // Only one blank or tab is dropped: a second one after `type` is part of the text, where a
    // blank is a key and a tab is refused. `type` alone queues nothing.
    const auto blank = line.find_first_of(" \t");
    const std::string text = blank == std::string::npos ? "" : line.substr(blank + 1);
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte > 126) badLine("type takes printable ASCII only");
        keys_.emplace_back(1, ch);
    }
}

void ScriptHost::startWait(const std::vector<std::string>& args) {
    needArgs(args, 1);
    double seconds = 0;
    if (!parseSeconds(args[1], seconds)) badLine("wait needs a number of seconds from 0 to 10000000");
    // Commands run only once the clock has reached the previous waitEnd_, so waits add up and none
    // is cut short: at 2, `wait 1.5` ends at 3.5. RecordingHost sums its waits in the same way to
    // get identical clock readings.
    waitEnd_ = now_ + seconds;
}

void ScriptHost::reportCell(const std::vector<std::string>& args) {
    needArgs(args, 2);
    int row = 0, col = 0;
    if (!parseInt(args[1], row) || !parseInt(args[2], col) || row < 1 || row > kTextRows || col < 1 || col > kTextCols)
        badLine("cell needs a row 1-25 and a column 1-80");
    // On the picture screen a column is read as `colors` writes it: each cell
    // of its 40-column grid covers two of the 80 columns.
    const Cell& cell =
        screen_->mode == DisplayMode::Picture ? screen_->gridCell(row, (col + 1) / 2) : screen_->textCell(row, col);
    out_ << "cell " << row << ' ' << col << ' ' << int(cell.code) << ' ' << int(cell.color) << '\n';
}

void ScriptHost::reportPixel(const std::vector<std::string>& args) {
    needArgs(args, 2);
    int x = 0, y = 0;
    // Pixels count from 0, while cells count from 1. Both numbers are parsed before either range
    // is tested.
    if (!parseInt(args[1], x) || !parseInt(args[2], y) || x < 0 || x >= kPictureWidth || y < 0 || y >= kPictureHeight)
        badLine("pixel needs x 0-319 and y 0-199");
    out_ << "pixel " << x << ' ' << y << ' ' << int(screen_->pixel(x, y)) << '\n';
}

void ScriptHost::takeShot(const std::vector<std::string>& args) {
    needArgs(args, 1);
    if (!shots_) badLine(shotsRefused_);
    std::string error;
    if (!shots_(*screen_, now_, args[1], error)) badLine("shot: " + error);
}

// The answers of the commands that take no argument.
void ScriptHost::reportPlain(const std::string& command) {
    if (command == "screen") out_ << reportScreen(*screen_);
    if (command == "colors") out_ << reportColors(*screen_);
    if (command == "cursor") out_ << "cursor " << console_->cursorRow() << ' ' << console_->cursorCol() << '\n';
    if (command == "state") out_ << reportState(*state_);
    if (command == "pixels") out_ << reportPixels(*screen_);
    if (command == "music") {
        // Requests still waiting are written first. The closing line comes even when there were
        // none, so a reader knows where the answer ends.
        flushMusic();
        out_ << "end music\n";
    }
    if (command == "speech") {
        // Without a speech recorder the answer is just its closing line.
        if (speech_)
            for (const std::string& text : speech_->take()) out_ << "speech " << text << '\n';
        out_ << "end speech\n";
    }
}

}  // namespace grilou
