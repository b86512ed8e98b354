// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own songs through the FluidSynth driver, rendered in memory
// past their end: the themes go on, the jingles stop, and none of them
// reaches full scale at the default volume.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music/SongTable.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/audio/SongLoop.h"
#include "platform/audio/SoundFontSearch.h"

#if GRILOU_WITH_FLUIDSYNTH

namespace grilou {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = FluidSynthDriver::kSampleRate;

// The loops flag is what the test expects; it is never passed to the driver, which has to find out
// from the song itself.
struct ShippedSong {
    const char* file;
    bool loops;
};

const ShippedSong kSongs[] = {
    {kSongStart, true},  {kSongForest, true}, {kSongVillage, true},  {kSongHouse, true},    {kSongShop, true},
    {kSongBattle, true}, {kSongBoss, true},   {kSongPokeash, false}, {kSongVictory, false}, {kSongDefeat, false},
};

std::string songPath(const char* file) { return std::string(GRILOU_DATA_DIR) + "/midi/" + file; }

// Length of the song as the loop finder reads it from the file's bytes; the test places its
// listening windows by it.
double songSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return findSongLoop(bytes).endSeconds;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShippedSong; failures then name the song's file.
void PrintTo(const ShippedSong& song, std::ostream* out) { *out << song.file; }

class ShippedSongTest : public ::testing::TestWithParam<ShippedSong> {};

TEST_P(ShippedSongTest, LoopsOrEndsAsItShouldAndNeverClips) {
    const ShippedSong& song = GetParam();
    std::optional<std::string> soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!std::ifstream(*soundFont)) soundFont = findDefaultSoundFont();
    if (!soundFont) GTEST_SKIP() << "no SoundFont installed";

    AudioOptions options;  // the default volume
    options.soundFont = soundFont;
    // With no device, the song advances only through the render calls below.
    options.openAudioDevice = false;
    FluidSynthDriver driver(options);
    ASSERT_TRUE(driver.waitUntilReady(60s));
    const std::string path = songPath(song.file);
    const double seconds = songSeconds(path);
    ASSERT_GT(seconds, 1.0);
    driver.load(path, std::string("midi\\") + song.file);
    driver.start();

    // A theme is heard 3 s past its end; a jingle until the driver rests
    // (its last notes and their reverb take a few seconds to die away).
    const double longest = seconds + (song.loops ? 3.0 : 20.0);
    // A whole number of 64-frame blocks (64 of them).
    constexpr int kBlock = 4096;
    // The left channel is kept whole for the level checks; the right one is overwritten by each
    // block and serves only the peak.
    std::vector<float> left, right(kBlock);
    float peak = 0;
    // A theme always runs to the time limit. A jingle normally leaves the loop when the driver
    // rests, and the limit keeps one that never rests from rendering forever.
    while (double(left.size()) < longest * kRate && (song.loops || driver.rendering())) {
        const std::size_t at = left.size();
        left.resize(at + kBlock);
        // The pointer is taken after the resize, which may have moved the samples.
        driver.render(left.data() + at, right.data(), kBlock);
        for (std::size_t i = at; i < left.size(); ++i)
            peak = std::max({peak, std::abs(left[i]), std::abs(right[i - at])});
    }
    EXPECT_LT(peak, 0.9f) << "close to full scale";

    // RMS of the left channel between two times in seconds. The sum is divided by the full window
    // even where the recording is shorter, so the part after a jingle's rest counts as silence.
    auto level = [&](double from, double to) {
        const auto begin = static_cast<std::size_t>(from * kRate), end = static_cast<std::size_t>(to * kRate);
        double sum = 0;
        for (std::size_t i = begin; i < end && i < left.size(); ++i) sum += double(left[i]) * left[i];
        return std::sqrt(sum / double(end - begin));
    };
    if (song.loops) {
        // Starts half a second late so that the last notes' tail weighs less in the result.
        EXPECT_GT(level(seconds + 0.5, seconds + 3.0), 1e-3) << "silent after its end";
        EXPECT_TRUE(driver.rendering());
    } else {
        EXPECT_FALSE(driver.rendering()) << "still rendering " << longest << " s after its start";
        EXPECT_LT(level(seconds + 1.0, longest), 1e-3) << "loud after its end";
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, ShippedSongTest, ::testing::ValuesIn(kSongs),
                         [](const ::testing::TestParamInfo<ShippedSong>& param) {
                             // Test names may not contain a dot, so the file name is cut before
                             // its extension.
                             std::string name = param.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace grilou

#endif
