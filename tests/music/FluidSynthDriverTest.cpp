// SPDX-License-Identifier: GPL-3.0-or-later
// The FluidSynth driver, heard through samples pulled from the synthesiser
// (no sound device needed). Songs are tiny MIDI files written by the tests;
// what is compared is loudness over time, never exact samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "TestMidi.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/audio/SoundFontSearch.h"

#if GRILOU_WITH_FLUIDSYNTH

namespace grilou {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testmidi::Note;

constexpr int kRate = FluidSynthDriver::kSampleRate;
constexpr float kLoud = 1e-3f;   // RMS of a note being played is far above this
constexpr float kQuiet = 1e-5f;  // RMS of what is left after a stop

// The small General MIDI SoundFont when it is there: it loads in a blink.
std::optional<std::string> testSoundFont() {
    const fs::path small = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (fs::is_regular_file(small)) return small.string();
    return findDefaultSoundFont();
}

float rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

std::size_t frameAt(int ms) { return static_cast<std::size_t>(ms) * kRate / 1000; }

class FluidSynthDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        soundFont_ = testSoundFont();
        if (!soundFont_) GTEST_SKIP() << "no SoundFont installed";
        dir_ = fs::temp_directory_path() / ("grilou-music-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // A note held for two seconds.
        write("held.mid", testmidi::song({{0, 2000, 60}}, 2000));
        // A note, a rest, another note.
        write("two.mid", testmidi::song({{0, 300, 60}, {1000, 1300, 67}}, 1500));
        // Starts with 400 ms of rest.
        write("late.mid", testmidi::song({{400, 700, 72}}, 800));
    }

    void TearDown() override {
        driver_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) { testmidi::writeFile(path(name), bytes); }

    FluidSynthDriver& makeDriver(bool waitReady = true) {
        AudioOptions options;
        options.soundFont = soundFont_;
        options.openAudioDevice = false;
        driver_ = std::make_unique<FluidSynthDriver>(options);
        if (waitReady) {
            EXPECT_TRUE(driver_->waitUntilReady(60s));
        }
        return *driver_;
    }

    void play(const std::string& name) {
        driver_->load(path(name), "midi\\" + name);
        driver_->start();
    }

    // ms of sound, left and right channels one after the other; always a
    // whole number of 64-frame blocks.
    std::vector<float> listen(int ms) {
        const int frames = static_cast<int>((frameAt(ms) + 63) / 64 * 64);
        std::vector<float> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));

        driver_->render(left.data(), right.data(), frames);
        // Keep one channel: the test notes are centred.
        (void)right;
        return left;
    }

    std::optional<std::string> soundFont_;
    fs::path dir_;
    std::unique_ptr<FluidSynthDriver> driver_;
};

TEST_F(FluidSynthDriverTest, SoundsWhilePlayingAndFallsSilentWithin10msOfStop) {
    makeDriver();
    EXPECT_LT(rms(listen(100), 0, frameAt(100)), kQuiet) << "nothing before a song starts";
    play("held.mid");
    const std::vector<float> playing = listen(300);
    EXPECT_GT(rms(playing, frameAt(20), frameAt(300)), kLoud);

    driver_->stop();
    const std::vector<float> stopped = listen(200);
    EXPECT_LT(rms(stopped, frameAt(10), frameAt(200)), kQuiet);

    driver_->start();  // the loaded song again, from its beginning
    EXPECT_GT(rms(listen(100), frameAt(10), frameAt(100)), kLoud);
}

TEST_F(FluidSynthDriverTest, StartedAgainTheSongPlaysFromItsBeginning) {
    makeDriver();
    // Loudness every 10 ms over the first 400 ms of the first hearing is the
    // loudness of the same song loaded and started again.
    auto envelope = [](const std::vector<float>& s) {
        std::vector<float> e;
        for (int ms = 0; ms < 400; ms += 10) e.push_back(rms(s, frameAt(ms), frameAt(ms + 10)));
        return e;
    };
    play("two.mid");
    const std::vector<float> first = envelope(listen(400));
    // Started again in the rest between its notes, and after it has ended.
    for (int restMs : {300, 1400}) {
        SCOPED_TRACE("after " + std::to_string(400 + restMs) + " ms");
        listen(restMs);
        // A player sent back to tick 0 could skip the first note and stay
        // quiet here.
        play("two.mid");
        const std::vector<float> again = envelope(listen(400));
        for (std::size_t w = 0; w < first.size(); ++w) {
            SCOPED_TRACE("window at " + std::to_string(w * 10) + " ms");
            // A quarter off at most, plus a little for the note's tail.
            EXPECT_NEAR(again[w], first[w], first[w] * 0.25f + kLoud / 2);
        }
    }
    EXPECT_GT(first[1], kLoud) << "the first note sounds at once";
}

TEST_F(FluidSynthDriverTest, AReplacingSongCutsTheOldOneAndStartsAtItsBeginning) {
    makeDriver();
    play("held.mid");
    EXPECT_GT(rms(listen(200), frameAt(20), frameAt(200)), kLoud);
    play("late.mid");  // 400 ms of rest first, then its note
    const std::vector<float> after = listen(700);
    EXPECT_LT(rms(after, frameAt(10), frameAt(380)), kQuiet);
    EXPECT_GT(rms(after, frameAt(420), frameAt(680)), kLoud);
}

TEST_F(FluidSynthDriverTest, SongAskedForBeforeTheSynthIsReadyStartsWhenItIs) {
    makeDriver(/*waitReady=*/false);
    play("held.mid");
    ASSERT_TRUE(driver_->waitUntilReady(60s));
    EXPECT_GT(rms(listen(200), frameAt(10), frameAt(200)), kLoud);
}

TEST_F(FluidSynthDriverTest, StoppedBeforeReadyStaysSilent) {
    makeDriver(/*waitReady=*/false);
    play("held.mid");
    driver_->stop();
    ASSERT_TRUE(driver_->waitUntilReady(60s));
    EXPECT_LT(rms(listen(200), 0, frameAt(200)), kQuiet);
}

TEST_F(FluidSynthDriverTest, UnplayableSongsGiveSilenceAndPlayGoesOn) {
    const std::string good = testmidi::song({{0, 1000, 60}}, 1000);
    struct Case {
        const char* name;
        const char* what;
        std::string bytes;
        bool create;
    };
    const Case cases[] = {
        {"missing.mid", "missing file", "", false},
        {"empty.mid", "empty file", "", true},
        {"text.mid", "not MIDI", "MThd? no, just some text\n", true},
        {"header.mid", "header only", good.substr(0, 14), true},
        {"cut.mid", "cut in the middle of its track", good.substr(0, good.size() - 9), true},
        {"badtrack.mid", "track chunk that is not one", good.substr(0, 14) + "XXXX" + good.substr(18), true},
    };
    makeDriver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.create) write(c.name, c.bytes);
        play(c.name);
        EXPECT_LT(rms(listen(300), 0, frameAt(300)), kQuiet);
        driver_->stop();
        // The driver is still fine: the next good song sounds.
        play("held.mid");
        EXPECT_GT(rms(listen(100), frameAt(10), frameAt(100)), kLoud);
        driver_->stop();
    }
}

TEST_F(FluidSynthDriverTest, MissingSoundFontMeansSilence) {
    AudioOptions options;
    options.soundFont = path("no-such.sf2");
    options.openAudioDevice = false;
    driver_ = std::make_unique<FluidSynthDriver>(options);
    EXPECT_FALSE(driver_->waitUntilReady(60s));
    EXPECT_EQ(driver_->status(), FluidSynthDriver::Status::Silent);
    play("held.mid");
    EXPECT_LT(rms(listen(100), 0, frameAt(100)), kQuiet);
    driver_->stop();
}

TEST_F(FluidSynthDriverTest, ALoopingSongGoesOnFromItsLoopPointWithoutAGap) {
    // Each song ends on a note held to its end, and from its loop point on
    // it sounds without a rest: once it loops it never falls silent. The
    // first song loops from its held note after a rest; looping from its
    // beginning instead would fall silent in the rest.
    using testmidi::LoopMark;
    struct Case {
        const char* name;
        LoopMark mark;
        std::vector<Note> notes;
        int loopMs;
    };
    const Case cases[] = {
        {"marker.mid", LoopMark::Marker, {{0, 300, 60}, {500, 1000, 67}}, 500},
        {"cc111.mid", LoopMark::Controller111, {{0, 300, 60}, {500, 1000, 67}}, 500},
        {"whole.mid", LoopMark::Marker, {{0, 600, 60}, {600, 1000, 67}}, 0},
    };
    makeDriver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, testmidi::song(c.notes, 1000, 16, c.mark, c.loopMs));
        play(c.name);
        const std::vector<float> heard = listen(3500);
        for (int ms = std::max(c.loopMs, 20); ms < 3500; ms += 10) {
            // A note held or starting again is far louder than what the
            // reverb leaves of the note before.
            ASSERT_GT(rms(heard, frameAt(ms), frameAt(ms + 10)), 4 * kLoud) << "a gap at " << ms << " ms";
        }
        EXPECT_TRUE(driver_->rendering());
        driver_->stop();
    }
}

TEST_F(FluidSynthDriverTest, ASongWithoutLoopPointPlaysOnceThenTheSynthRests) {
    makeDriver();
    play("two.mid");  // ends at 1500 ms
    const std::vector<float> heard = listen(1500 + 500);
    EXPECT_GT(rms(heard, frameAt(1050), frameAt(1250)), kLoud);
    // Only the reverb's fading tail is left after the end.
    EXPECT_LT(rms(heard, frameAt(1600), frameAt(2000)), kLoud / 10);
    listen(FluidSynthDriver::kTailFrames * 1000 / kRate);
    EXPECT_FALSE(driver_->rendering()) << "nothing sounds, so nothing is rendered";
    EXPECT_EQ(rms(listen(100), 0, frameAt(100)), 0.0f);
    play("two.mid");  // and the next start sounds at once
    EXPECT_TRUE(driver_->rendering());
    EXPECT_GT(rms(listen(100), frameAt(10), frameAt(100)), kLoud);
    driver_->stop();
    EXPECT_FALSE(driver_->rendering());
}

TEST_F(FluidSynthDriverTest, ASongThatDoesNotLoopRestsAsSoonAsNothingSounds) {
    makeDriver();
    play("two.mid");  // ends at 1500 ms
    listen(1500);
    // Period by period, as the device asks for it (46 ms is 2048 frames).
    int frames = 0;
    float lastPeak = 1;
    while (driver_->rendering() && frames < 4 * FluidSynthDriver::kTailFrames) {
        const std::vector<float> period = listen(46);
        lastPeak = 0;
        for (float sample : period) lastPeak = std::max(lastPeak, std::fabs(sample));
        frames += static_cast<int>(period.size());
    }
    EXPECT_FALSE(driver_->rendering());
    EXPECT_LT(frames, FluidSynthDriver::kTailFrames) << "rests once the last note has died away, not after a tail";
    EXPECT_LT(lastPeak, FluidSynthDriver::kInaudibleLevel) << "nothing that could be heard was cut";
}

// Play, stop and play again in quick succession while another thread keeps
// rendering, as the audio thread does. Run it under AddressSanitizer.
TEST_F(FluidSynthDriverTest, QuickPlayStopCyclesWhileRendering) {
    makeDriver();
    std::atomic<bool> done{false};
    std::atomic<long> blocks{0};
    std::thread audio([&] {
        std::vector<float> left(256), right(256);
        while (!done) {
            driver_->render(left.data(), right.data(), 256);
            ++blocks;
            std::this_thread::yield();  // let the game thread at the mutex
        }
    });
    const char* songs[] = {"held.mid", "two.mid", "late.mid"};
    for (int i = 0; i < 200; ++i) {
        play(songs[i % 3]);
        if (i % 4 == 0) std::this_thread::sleep_for(1ms);
        driver_->stop();
        driver_->start();
        if (i % 7 == 0) std::this_thread::yield();
    }
    done = true;
    audio.join();
    EXPECT_GT(blocks.load(), 0);
    // Still playing the last song after all that.
    EXPECT_GT(rms(listen(100), frameAt(10), frameAt(100)), kLoud);
}

// With the real device chain (none on a test machine, or a real one), the
// driver writes nothing at all to standard output or standard error.
TEST_F(FluidSynthDriverTest, NothingReachesTheTerminal) {
    const fs::path captured = dir_ / "terminal.txt";
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    const int sink = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(sink, 0);
    ::dup2(sink, 1);
    ::dup2(sink, 2);
    {
        AudioOptions options;
        options.soundFont = path("broken.sf2");  // also a SoundFont that fails to load
        write("broken.sf2", "RIFF nonsense");
        FluidSynthDriver withDevice(options);
        withDevice.load(path("held.mid"), "midi\\held.mid");
        withDevice.start();
        withDevice.waitUntilReady(60s);
        withDevice.stop();

        options.soundFont = soundFont_;
        FluidSynthDriver withFont(options);
        withFont.load(path("held.mid"), "midi\\held.mid");
        withFont.start();
        withFont.waitUntilReady(60s);
        std::this_thread::sleep_for(50ms);
        withFont.stop();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    ::close(sink);
    std::ifstream in(captured);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace grilou

#else

namespace grilou {
namespace {

TEST(FluidSynthDriverTest, BuiltWithoutFluidSynth) {
    // The factory still gives a driver that takes every request.
    auto driver = makeFluidSynthDriver(AudioOptions{});
    ASSERT_NE(driver, nullptr);
    driver->load("/nowhere/a.mid", "midi\\a.mid");
    driver->start();
    driver->stop();
    GTEST_SKIP() << "built without FluidSynth";
}

}  // namespace
}  // namespace grilou

#endif
