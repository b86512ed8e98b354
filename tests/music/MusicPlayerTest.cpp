// SPDX-License-Identifier: GPL-3.0-or-later
// The music player: the requests it sends and the game state it keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/InterruptLayer.h"
#include "music/MusicPlayer.h"
#include "music/RecordingMidiDriver.h"

namespace grilou {
namespace {

using Requests = std::vector<std::string>;

// The driver answers at a vector of the interrupt layer, so a request passes through the same path
// as in the game and ends in the driver's list. The lambdas given to the player capture this, so a
// Rig has to stay where it was built.
struct Rig {
    GameState state;
    float now = 43200;  // noon
    InterruptLayer interrupts;
    RecordingMidiDriver driver;
    std::vector<std::string> hostPaths;
    // Declared last because it is built from the members above it and its resolver writes to
    // hostPaths; it is also destroyed first.
    MusicPlayer music{state, [this] { return now; }, interrupts,
                      [this](const std::string& p) {
                          hostPaths.push_back("/game/" + gamePathToHost(p));
                          return hostPaths.back();
                      }};

    Rig() {
        // 129 is 81h, the vector the driver gets below when none is named.
        state.midiVector = 129;
        state.midiDir = "midi\\";
        interrupts.installMidiDriver(driver);
    }
};

TEST(MusicPlayer, PathNormalisation) {
    struct Case {
        std::string given;
        std::string sent;  // bytes at DX:AX, up to and including the NUL
    };
    // Literals holding a NUL need their length spelled out, or the string would end at the first
    // NUL. In the last case "a\0" has no dot, so .MID is added first; the text then ends in D and
    // gets its own NUL, 7 bytes in all.
    const Case cases[] = {
        {"midi\\foret.mid", std::string("midi\\foret.mid\0", 15)},
        {"midi\\foret", std::string("midi\\foret.MID\0", 15)},
        {"mi.di\\foret", std::string("mi.di\\foret\0", 12)},  // a dot anywhere counts
        {"", std::string(".MID\0", 5)},
        {std::string("a.mid\0", 6), std::string("a.mid\0", 6)},  // already ends in NUL
        {std::string("a\0", 2), std::string("a\0.MID\0", 7)},    // the dot test comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(MusicPlayer::normalizePath(c.given), c.sent);

        // What the driver's vector sees in memory at DX:AX.
        InterruptLayer layer;
        std::string seen;
        // Stands in for the driver and copies the path of a load request (BX 0500h); the start
        // request that follows is ignored. It reads as many bytes as are expected rather than
        // stopping at a NUL, so one inside the path is compared too.
        layer.setVector(0x81, [&](RegisterBlock& regs, EmulatedMemory& memory) {
            if (regs.bx != 0x0500) return;
            seen.clear();
            for (std::size_t i = 0; i < c.sent.size(); ++i) {
                seen.push_back(static_cast<char>(memory.byteAt(regs.dx, static_cast<std::uint16_t>(regs.ax + i))));
            }
        });
        GameState state;
        state.midiVector = 0x81;
        MusicPlayer music(
            state, [] { return 1.0f; }, layer, nullptr);
        music.playMidi(c.given);
        EXPECT_EQ(seen, c.sent);
    }
}

TEST(MusicPlayer, PlayLoadsThenStartsEvenTheSongAlreadyPlaying) {
    Rig rig;
    rig.now = 100.5f;
    // The second call names the same song at a later time: it must send both requests again and
    // move the start time to 200.25, which a float holds exactly.
    EXPECT_EQ(rig.music.playMidi("midi\\foret.mid"), -1);
    rig.now = 200.25f;
    rig.music.playMidi("midi\\foret.mid");
    EXPECT_EQ(rig.driver.takeRequests(),
              (Requests{"music load midi\\foret.mid", "music start", "music load midi\\foret.mid", "music start"}));
    EXPECT_EQ(rig.hostPaths, (std::vector<std::string>{"/game/midi/foret.mid", "/game/midi/foret.mid"}));
    EXPECT_EQ(rig.state.midiLoaded, -1);
    EXPECT_EQ(rig.state.midiStartTime, 200.25f);
}

TEST(MusicPlayer, StopKeepsLoadedAndClearsStartTime) {
    Rig rig;
    rig.music.playMidi("midi\\debut.mid");
    // Empties the list, so the next check sees only what stopMidi sends.
    rig.driver.takeRequests();
    rig.music.stopMidi();
    EXPECT_EQ(rig.driver.takeRequests(), Requests{"music stop"});
    EXPECT_EQ(rig.state.midiLoaded, -1);
    EXPECT_EQ(rig.state.midiStartTime, 0);
    // A start time of 0 means no song is running; subtracting it from the noon clock would give
    // 43200.
    EXPECT_EQ(rig.music.midiElapsed(), 0) << "right after a stop";
}

TEST(MusicPlayer, LoadDoesNotStartOrTouchTheSongClock) {
    Rig rig;
    // An arbitrary value that would change if loading set or cleared the clock.
    rig.state.midiStartTime = 5;
    rig.music.loadMidi("midi\\shop");
    EXPECT_EQ(rig.driver.takeRequests(), Requests{"music load midi\\shop.MID"});
    EXPECT_EQ(rig.state.midiLoaded, -1);
    EXPECT_EQ(rig.state.midiStartTime, 5);
}

TEST(MusicPlayer, RestartBeforeAnyLoadSendsNothing) {
    Rig rig;
    // Sending a request turns 0 into 81h, so a vector still at 0 shows that none was sent.
    rig.state.midiVector = 0;
    EXPECT_EQ(rig.music.restartMidi(), 0);
    EXPECT_TRUE(rig.driver.takeRequests().empty());
    EXPECT_EQ(rig.state.midiVector, 0) << "nothing was sent, so nothing was fixed up";
    EXPECT_EQ(rig.state.midiStartTime, 0);

    rig.music.loadMidi("midi\\ga.mid");
    rig.now = 77;
    // Restarting adds only a start request: the load in the list below comes from loadMidi.
    EXPECT_EQ(rig.music.restartMidi(), -1);
    EXPECT_EQ(rig.driver.takeRequests(), (Requests{"music load midi\\ga.mid", "music start"}));
    EXPECT_EQ(rig.state.midiStartTime, 77);
}

TEST(MusicPlayer, RequestsGoToTheVectorInTheGameState) {
    Rig rig;
    // 0 is replaced by 81h before each kind of request.
    using Action = void (*)(MusicPlayer&);
    const Action actions[] = {
        [](MusicPlayer& m) { m.playMidi("a.mid"); },
        [](MusicPlayer& m) { m.loadMidi("a.mid"); },
        [](MusicPlayer& m) { m.stopMidi(); },
    };
    for (Action action : actions) {
        rig.state.midiVector = 0;
        action(rig.music);
        EXPECT_EQ(rig.state.midiVector, 0x81);
    }
    // Two from playMidi (load and start), one from loadMidi and one from stopMidi.
    EXPECT_EQ(rig.driver.takeRequests().size(), 4u);

    // Any other vector is used as it is: no driver there, nothing heard.
    rig.state.midiVector = 0x60;
    rig.music.playMidi("a.mid");
    rig.music.stopMidi();
    EXPECT_TRUE(rig.driver.takeRequests().empty());
    EXPECT_EQ(rig.state.midiVector, 0x60);
}

TEST(MusicPlayer, ElapsedSecondsAcrossMidnight) {
    struct Case {
        float started;
        float now;
        float elapsed;
    };
    // Past midnight the difference is negative and a day is added: 10 - 86390 + 86400 = 20. Equal
    // times must give 0, not a whole day.
    const Case cases[] = {
        {86390, 10, 20},  // 23:59:50 to 00:00:10
        {100, 105.5f, 5.5f},
        {86399.5f, 86399.5f, 0},
        {3600, 3600.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        Rig rig;
        // Set before playing, since playMidi stores the current time as the start.
        rig.now = c.started;
        rig.music.playMidi("midi\\foret.mid");
        rig.now = c.now;
        EXPECT_FLOAT_EQ(rig.music.midiElapsed(), c.elapsed);
    }
    Rig never;
    EXPECT_EQ(never.music.midiElapsed(), 0) << "no song started";
}

}  // namespace
}  // namespace grilou
