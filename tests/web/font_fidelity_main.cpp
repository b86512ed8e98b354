// SPDX-License-Identifier: GPL-3.0-or-later
// font_fidelity FULL PAGE DATA
// Every song of DATA/midi rendered by the game's own FluidSynth driver (no
// device) through the full SoundFont FULL and through the page's font PAGE,
// cut and compressed: each song, from its start to two seconds past its end,
// must stay within 20 dB signal-to-noise of the full font's (the noise
// being the difference of the two renders). A font that left out a zone a
// song plays, or whose samples were decoded shifted, falls far below.
// Prints each song's figure; exits 1 when one falls short, 2 on bad use.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music/SongTable.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/audio/SongLoop.h"

namespace {

using grilou::FluidSynthDriver;

constexpr double kLeastSignalToNoise = 20.0;
constexpr double kPastTheEnd = 2.0;

// The song rendered in stereo, interleaved, or empty when the font did not load.
std::vector<float> render(const std::string& soundFont, const std::string& song, double seconds) {
    grilou::AudioOptions options;
    options.soundFont = soundFont;
    options.openAudioDevice = false;
    FluidSynthDriver driver(options);
    if (!driver.waitUntilReady(std::chrono::seconds(60))) return {};
    driver.load(song, song);
    driver.start();
    constexpr int kBlock = 4096;
    const auto frames = static_cast<std::size_t>(seconds * FluidSynthDriver::kSampleRate);
    std::vector<float> left(kBlock), right(kBlock), both;
    while (both.size() < 2 * frames) {
        driver.render(left.data(), right.data(), kBlock);
        for (std::size_t i = 0; i < left.size(); ++i) both.insert(both.end(), {left[i], right[i]});
    }
    return both;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: font_fidelity FULL PAGE DATA\n");
        return 2;
    }
    const std::string full = argv[1], page = argv[2], data = argv[3];
    bool allClose = true;
    for (const char* file :
         {grilou::kSongStart, grilou::kSongForest, grilou::kSongVillage, grilou::kSongHouse, grilou::kSongShop,
          grilou::kSongBattle, grilou::kSongBoss, grilou::kSongPokeash, grilou::kSongVictory, grilou::kSongDefeat}) {
        const std::string song = data + "/midi/" + file;
        std::ifstream in(song, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const double seconds = grilou::findSongLoop(bytes).endSeconds + kPastTheEnd;
        const std::vector<float> reference = render(full, song, seconds), cut = render(page, song, seconds);
        if (reference.empty() || cut.empty() || seconds <= kPastTheEnd) {
            std::printf("FAIL %s: %s\n", file, reference.empty() || cut.empty() ? "a font did not load" : "no song");
            allClose = false;
            continue;
        }
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            signal += double(reference[i]) * reference[i];
            noise += double(reference[i] - cut[i]) * (reference[i] - cut[i]);
        }
        const double ratio = noise > 0 ? 10 * std::log10(signal / noise) : INFINITY;
        const bool close = ratio >= kLeastSignalToNoise;
        std::printf("%s %-13s %5.1f s  %5.1f dB signal-to-noise\n", close ? "ok  " : "FAIL", file, seconds, ratio);
        allClose = allClose && close;
    }
    return allClose ? 0 : 1;
}
