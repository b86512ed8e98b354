// SPDX-License-Identifier: GPL-3.0-or-later
// The music text: lengths, ties, chords and repeats must land on the right
// ticks, faults must point at their line, and the files written must read
// back as sound standard MIDI files with the right playing time.

#include <gtest/gtest.h>

#include <vector>

#include "MidiFile.h"
#include "Song.h"
#include "Wav.h"

using namespace datatools;

namespace {

constexpr int Q = kTicksPerQuarter;

Song parsed(const std::string& text) {
    std::string error;
    Song s = parseSong(text, error);
    EXPECT_EQ(error, "");
    return s;
}

}  // namespace

TEST(Song, LengthsTiesAndChordsLandOnTheirTicks) {
    const Song s = parsed("tempo 120\ntrack t program 0\nq8 l4 c d8 e8. r16 (c e g)2 ^4 o3 c+ >d- n36\n");
    ASSERT_EQ(s.tracks.size(), 1u);
    const auto& n = s.tracks[0].notes;
    struct Want {
        std::uint32_t tick, length;
        int key;
    };
    const std::vector<Want> want = {{0, Q, 60},
                                    {Q, Q / 2, 62},
                                    {3 * Q / 2, 3 * Q / 4, 64},
                                    {5 * Q / 2, 3 * Q, 60},
                                    {5 * Q / 2, 3 * Q, 64},
                                    {5 * Q / 2, 3 * Q, 67},
                                    {11 * Q / 2, Q, 49},
                                    {13 * Q / 2, Q, 61},
                                    {15 * Q / 2, Q, 36}};
    ASSERT_EQ(n.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(n[i].tick, want[i].tick) << "note " << i;
        EXPECT_EQ(n[i].length, want[i].length) << "note " << i;
        EXPECT_EQ(n[i].key, want[i].key) << "note " << i;
    }
    EXPECT_EQ(s.tracks[0].endTick, 17u * Q / 2);
}

TEST(Song, NestedRepeatsReplayTheirNotes) {
    const Song s = parsed("track t program 0\nl8 [c [d]3 ]2 e\n");
    std::vector<int> keys;
    for (const auto& n : s.tracks[0].notes) keys.push_back(n.key);
    EXPECT_EQ(keys, (std::vector<int>{60, 62, 62, 62, 60, 62, 62, 62, 64}));
    EXPECT_EQ(s.tracks[0].endTick, 9u * Q / 2);
}

TEST(Song, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"track t program 0\nc d\ne z\n", "line 3: unknown command 'z'"},
        {"track t program 0\nc7\n", "line 2: length 7 does not divide a bar"},
        {"track t program 0\n[c d\n", "line 2: a repeat [ has no closing ]"},
        {"c d\n", "line 1: music before the first track"},
        {"track t program 0\no9 b+ b+\n", "line 2: note out of the MIDI range"},
    };
    for (const auto& c : cases) {
        std::string error;
        parseSong(c.text, error);
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Song, WrittenFileReadsBackWithItsTempoMap) {
    // Two bars at 120, then a slower bar at 60: 2 + 2 + 4 seconds.
    const Song s = parsed("tempo 120\ntrack a program 73\nl1 c d t60 e\ntrack drums drums 1\nl1 n36 n38 n42\n");
    const MidiSummary m = readMidi(writeMidi(s));
    EXPECT_TRUE(m.problems.empty()) << m.problems.front();
    EXPECT_EQ(m.format, 1);
    EXPECT_EQ(m.trackCount, 3);
    EXPECT_EQ(m.noteCount, 6);
    EXPECT_NEAR(m.seconds, 8.0, 1e-6);
    EXPECT_EQ(m.programs, (std::vector<int>{73}));  // no program change on the drum channel
}

TEST(Song, LoopPointIsWrittenAsAMarkerAtItsBar) {
    struct Case {
        const char* header;
        long loopTick;  // -1: plays once
    };
    const Case cases[] = {{"", -1}, {"loop\n", 0}, {"loop 3\n", 2 * 4 * Q}, {"time 3 4\nloop 2\n", 3 * Q}};
    for (const auto& c : cases) {
        const std::string text = std::string(c.header) + "track a program 0\nl1 c d e f\n";
        const MidiSummary m = readMidi(writeMidi(parsed(text)));
        EXPECT_TRUE(m.problems.empty()) << text;
        EXPECT_EQ(m.loopTick, c.loopTick) << text;
    }
    std::string error;
    parseSong("loop 5\ntrack a program 0\nl1 c d e f\n", error);
    EXPECT_NE(error, "") << "a loop after the last bar";
}

TEST(Song, ReaderFindsLoopPointsOfEitherConvention) {
    // Controller 111 on any channel marks the loop start too.
    std::string midi = writeMidi(parsed("track a program 0\nl1 c d\n"));
    const MidiSummary plain = readMidi(midi);
    // Controller 111, value 0, then the delta time 0 of the event it goes in
    // front of. Spelt byte by byte: a string literal would end at the first NUL.
    const std::string withController{'\xB0', '\x6F', '\x00', '\x00'};
    // Insert it at tick 0 in front of the instrument track's first event (that
    // event's own delta time 0 stays in front of the controller).
    const std::size_t lastTrack = midi.rfind("MTrk");
    std::string track = midi.substr(lastTrack + 8);
    track.insert(1, withController);
    std::string rebuilt = midi.substr(0, lastTrack) + "MTrk";
    const auto size = static_cast<std::uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8) rebuilt += static_cast<char>((size >> shift) & 0xFF);
    rebuilt += track;
    const MidiSummary m = readMidi(rebuilt);
    ASSERT_TRUE(m.problems.empty()) << m.problems.front();
    EXPECT_EQ(m.loopTick, 0);
    // The same song around it: nothing after the controller was misread.
    EXPECT_EQ(m.endTick, plain.endTick);
    EXPECT_EQ(m.noteCount, plain.noteCount);
}

TEST(Song, ReaderFlagsBrokenFiles) {
    const std::string good = writeMidi(parsed("track a program 0\nc d e\n"));
    EXPECT_FALSE(readMidi(good.substr(0, good.size() - 3)).problems.empty());  // cut short
    std::string noEnd = good;
    noEnd[noEnd.size() - 2] = 0x01;  // the end of track becomes another meta event
    EXPECT_FALSE(readMidi(noEnd).problems.empty());
    EXPECT_FALSE(readMidi("RIFF").problems.empty());
}

TEST(Wav, ReadsLevelAndLength) {
    // Half a second of a full-scale square wave in 16-bit stereo at 8000 Hz.
    std::string data;
    for (int i = 0; i < 4000; ++i)
        for (int c = 0; c < 2; ++c) {
            const int v = (i / 20) % 2 ? 16384 : -16384;
            data += static_cast<char>(v & 0xFF);
            data += static_cast<char>((v >> 8) & 0xFF);
        }
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string fmt = le(1, 2) + le(2, 2) + le(8000, 4) + le(32000, 4) + le(4, 2) + le(16, 2);
    const std::string file = "RIFF" + le(static_cast<std::uint32_t>(36 + data.size()), 4) + "WAVEfmt " + le(16, 4) +
                             fmt + "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data;
    const WavSound w = readWav(file);
    ASSERT_EQ(w.problem, "");
    EXPECT_NEAR(w.seconds(), 0.5, 1e-9);
    EXPECT_NEAR(rmsLevel(w, 0, 0.5), 0.5, 1e-6);
    EXPECT_EQ(rmsLevel(w, 0.5, 1.0), 0);
}
