// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for --replay: the bytes are a recording, its first line
// read for the clock it names, then played on the shipped maps through the
// replay host at speed (the real clock is one that any wait reaches at
// once). Whatever the bytes, the replay ends as a replay ends (the game's
// end, the recording's end, or a bad line), every message it gives shows
// outside bytes escaped and short, and nothing is written to disk.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/LongWaits.h"
#include "music/RecordingMidiDriver.h"
#include "platform/Session.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/files/PosixFiles.h"
#include "platform/record/ReplayHost.h"
#include "platform/record/ScriptHeader.h"
#include "platform/script/ScriptHost.h"
#include "support/VirtualClock.h"

namespace {

using namespace grilou;

// A real host on which every wait ends at once at its deadline, and no key
// is ever pressed.
class InstantHost final : public test::VirtualClockHost {
public:
    InstantHost() : VirtualClockHost(0) {}
    std::optional<std::string> takeKey() override { return std::nullopt; }
    void idleUntil(double deadline) override {
        if (hasDeadline(deadline)) moveTo(deadline);
    }
};

// A message of the replay quotes outside bytes only escaped and short.
void checkMessage(const std::string& message) {
    if (message.size() > 400) std::abort();
    for (char ch : message) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte == 127) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (waitsLong(bytes)) return 0;
    std::istringstream source(bytes);
    ScriptHeader header(source);
    double startTime = 12 * 3600.0;
    if (header.clock()) {
        startTime = parseClockOption(*header.clock());
        if (startTime < 0) return 0;  // refused before the game starts
    }
    // The shipped maps are read from disk; every write stays in memory
    // above them, in a saves folder that is not there below.
    PosixFiles disk;
    MemoryOverlayFiles files(disk);
    DataPaths folders{GRILOU_FUZZ_DATA_DIR, GRILOU_FUZZ_DATA_DIR "/no-saves-here"};

    std::ostringstream answers;
    RecordingMidiDriver driver, unheard;
    ScriptHost recorded(header.script(), answers, startTime, &unheard);
    recorded.keepSavesIn(files, folders.savesDir);
    InstantHost screen;
    ReplayHost replay(recorded, screen, 1000);
    Session session({.host = replay, .shownOn = &recorded, .driver = driver, .files = files, .paths = folders});
    try {
        session.game.run();
    } catch (const ScriptEnded&) {
    } catch (const ScriptError& fault) {
        checkMessage(fault.message);
    }
    return 0;
}
