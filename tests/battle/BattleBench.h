// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One battle run in-process on a game whose values the test sets, with keys
// pressed at given moments of a virtual clock. The battle stops where it
// waits for a key nobody pressed, or at the time limit.

#include <deque>
#include <limits>
#include <string>
#include <utility>

#include "battle/Battle.h"
#include "console/Console.h"
#include "host/Host.h"
#include "music/RecordingMidiDriver.h"
#include "support/PartsSession.h"
#include "support/VirtualClock.h"

namespace grilou::test {

// Thrown where the battle would wait past the last key or the time limit.
struct BenchStopped {};

class TimedHost : public VirtualClockHost {
public:
    std::optional<std::string> takeKey() override {
        if (keys.empty() || keys.front().first > now) return std::nullopt;
        std::string key = keys.front().second;
        keys.pop_front();
        return key;
    }
    void idleUntil(double deadline) override {
        if (!hasDeadline(deadline)) deadline = kNoDeadline;
        double nextKey = keys.empty() ? std::numeric_limits<double>::infinity() : keys.front().first;
        moveWithin(std::min(deadline, nextKey));
    }
    void sleepUntil(double deadline) override { moveWithin(deadline); }

    double limit = std::numeric_limits<double>::infinity();
    std::deque<std::pair<double, std::string>> keys;

private:
    void moveWithin(double target) {
        if (target <= now) return;
        if (target > limit || !hasDeadline(target)) throw BenchStopped{};
        moveTo(target);
    }
};

struct BattleBench {
    TimedHost host;
    RecordingMidiDriver midi;
    PartsSession session{host, midi};
    GameState& state = session.state;

    // The values of a fresh game on stage 5, with a monster of colour 3.
    BattleBench() {
        state.attack = 1;
        state.defense = 5;
        state.level = 1;
        state.money = 1;
        state.stage = 5;
        state.firstWeaponOwned = "true";
        state.bowOwned = "false";
        state.swordOwned = "false";
        state.midiDir = "midi\\";
        state.monsterColor = 3;
        state.monsterShot = "OOO";
        state.monsterStrength = 1;
    }

    // Keys by name ("enter", "down", "up", "esc" or one character) at time t.
    void press(double t, std::initializer_list<std::string> names) {
        for (const auto& name : names) host.keys.emplace_back(t, keyCode(name));
    }

    enum class Ending { Won, Stopped, Ended };
    Ending fight(const std::string& glyph = "a") {
        try {
            runBattle(session.game, state.monsterColor, glyph, state.monsterShot, state.monsterStrength);
            return Ending::Won;
        } catch (const BenchStopped&) {
            return Ending::Stopped;
        } catch (const ProgramEnd&) {
            return Ending::Ended;
        }
    }

    const ScreenModel& screen() const { return session.console.screen(); }
    // Code page 437 bytes of a text row, columns first..last.
    std::string text(int row, int first = 1, int last = 80) const {
        std::string out;
        for (int c = first; c <= last; ++c) out += static_cast<char>(screen().textCell(row, c).code);
        return out;
    }
    int color(int row, int col) const { return screen().textCell(row, col).color; }

private:
    static std::string keyCode(const std::string& name) {
        if (name == "enter") return "\r";
        if (name == "esc") return "\x1b";
        if (name == "down") return std::string("\0P", 2);
        if (name == "up") return std::string("\0H", 2);
        return name;
    }
};

}  // namespace grilou::test
