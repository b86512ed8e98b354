// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few things the game needs from the machine it runs on. The launch wires
// these to the real terminal or to the headless script driver; the game code
// never sees anything else of the platform.

#include <limits>
#include <optional>
#include <string>

namespace grilou {

struct ScreenModel;

// The deadline of a wait that only a key can end.
constexpr double kNoDeadline = std::numeric_limits<double>::infinity();
// Deadlines past this many seconds of elapsed time (some thirty million
// years) lie beyond any real or scripted time.
constexpr double kLatestDeadline = 1e15;

// Whether a deadline names a time a wait can reach: false for infinity, NaN
// and anything past kLatestDeadline, which all mean "no deadline".
constexpr bool hasDeadline(double elapsedDeadline) { return elapsedDeadline <= kLatestDeadline; }

// What a typed entry asks for, told to the host so that a front end can
// help fill it in (a gamepad types a save's name).
enum class EntryPurpose { Number, Text, SaveName, LoadName };

class Host {
public:
    virtual ~Host() = default;

    // Seconds since the program started, never going back.
    virtual double elapsedSeconds() = 0;
    // The time of day (seconds since midnight) when the program started.
    virtual double startTimeOfDay() = 0;

    // The next key code typed and not yet read, without waiting: one byte for
    // ordinary keys, byte 0 then the scan code for the arrows.
    virtual std::optional<std::string> takeKey() = 0;

    // The one place where time passes. Shows the screen as it stands, then
    // returns once a key is waiting or elapsedSeconds() has reached the
    // deadline (whichever comes first). The terminal sleeps here; the headless
    // driver moves its virtual clock on.
    // A deadline for which hasDeadline() is false (kNoDeadline, NaN, or past
    // kLatestDeadline) means "no deadline": only a key ends the wait. A real
    // host sleeps without a timeout meanwhile (a signal or a resize may wake
    // it to redraw, never to return); the headless driver lets the script's
    // waits pass until the script gives a key. Every host honours this.
    virtual void idleUntil(double elapsedDeadline) = 0;

    // The same for the timed waits, which read no key: a key already waiting
    // does not end it, so time passes while typed-ahead keys stay in the
    // buffer. The same deadlines mean "no deadline" here (the wait then never
    // ends by itself; the game never asks for that). The default wakes on
    // keys as idleUntil does, which makes a timed wait spin while a key
    // waits; hosts should override it.
    virtual void sleepUntil(double elapsedDeadline) { idleUntil(elapsedDeadline); }

    // The console bell.
    virtual void bell() = 0;

    // Told when the game starts and ends reading a typed entry (a name, a
    // number), where every key is taken as typed, and what the entry asks
    // for; everywhere else it reads single keys. A host that offers other
    // keys for the game's own reads them only outside an entry, one that
    // helps to fill an entry in (a gamepad types a save's name) knows which
    // it is; a host wrapping another passes this on.
    virtual void typingEntry(bool typing, EntryPurpose purpose) {
        (void)typing;
        (void)purpose;
    }
};

// Wires a host to the screen it shows. Kept apart so that hosts can be made
// before the console exists.
class ScreenSink {
public:
    virtual ~ScreenSink() = default;
    virtual void attachScreen(const ScreenModel& screen) = 0;
};

}  // namespace grilou
