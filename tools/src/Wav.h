// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a rendered song back from a WAV file, to hear whether it sounds.

#include <string>
#include <string_view>
#include <vector>

namespace datatools {

struct WavSound {
    int channels = 0;
    int rate = 0;
    std::vector<float> frames;  // mixed down to one channel, -1..1
    std::string problem;        // empty when the file was read
    double seconds() const { return rate ? static_cast<double>(frames.size()) / rate : 0; }
};

// PCM of 16, 24 or 32 bits, or 32-bit float.
WavSound readWav(std::string_view bytes);

// Root mean square level of the frames from 'from' to 'to' seconds.
double rmsLevel(const WavSound& s, double from, double to);

}  // namespace datatools
