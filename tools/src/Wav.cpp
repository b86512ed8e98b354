// SPDX-License-Identifier: GPL-3.0-or-later
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace datatools {
namespace {

// Decodes a WAV file held in memory to mono frames and measures their level. readWav first steps
// through the chunks, keeping the format fields and the span of sample data, and decodes after
// that, so the two chunks may come in either order. On failure problem is set and frames stays
// empty. le reads n bytes, lowest first, and needs them to lie inside its view, which readWav
// makes sure of beforehand.
std::uint32_t le(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);

    return v;
}

}  // namespace

WavSound readWav(std::string_view b) {
    WavSound s;
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        s.problem = "not a RIFF WAVE file";
        return s;
    }
    int format = 0;
    int bits = 0;
    std::size_t at = 12;
    std::string_view data;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk may claim more bytes than the file has left, so the usable part is clamped.
        const std::size_t avail = std::min<std::size_t>(size, b.size() - body);
        if (id == "fmt " && avail >= 16) {
            format = static_cast<int>(le(b, body, 2));
            s.channels = static_cast<int>(le(b, body + 2, 2));
            s.rate = static_cast<int>(le(b, body + 4, 4));
            bits = static_cast<int>(le(b, body + 14, 2));
            // 0xFFFE marks the extensible layout, where the actual format code opens the
            // sub-format field at offset 24.
            if (format == 0xFFFE && avail >= 26) format = static_cast<int>(le(b, body + 24, 2));
        } else if (id == "data") {
            data = b.substr(body, avail);
        }
        // Chunks are padded to an even length: a size of 5 takes up 6 bytes.
        at = body + size + (size & 1);
    }
    const bool pcm = format == 1 && (bits == 16 || bits == 24 || bits == 32);
    const bool fl = format == 3 && bits == 32;
    if ((!pcm && !fl) || s.channels < 1 || s.rate <= 0) {
        s.problem = "unsupported WAV format";
        return s;
    }
    const auto width = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = width * static_cast<std::size_t>(s.channels);
    const std::size_t count = data.size() / frameBytes;
    s.frames.reserve(count);
    for (std::size_t f = 0; f < count; ++f) {
        double sum = 0;
        for (int c = 0; c < s.channels; ++c) {
            const std::size_t p = f * frameBytes + static_cast<std::size_t>(c) * width;
            double v = 0;
            if (fl) {
                float x;
                const std::uint32_t raw = le(data, p, 4);
                std::memcpy(&x, &raw, 4);
                v = x;
            } else {
                const std::uint32_t raw = le(data, p, static_cast<int>(width));
                const int shift = 32 - bits;
                // Moving the sample to the top and back extends its sign. In 16 bits, 0x8000
                // becomes -32768, which the next line scales to -1.
                const auto sv = static_cast<std::int32_t>(raw << shift) >> shift;
                v = sv / std::pow(2.0, bits - 1);
            }
            sum += v;
        }
        s.frames.push_back(static_cast<float>(sum / s.channels));
    }
    return s;
}

double rmsLevel(const WavSound& s, double from, double to) {
    const auto a = static_cast<std::size_t>(std::max(0.0, from) * s.rate);
    const auto z = std::min(s.frames.size(), static_cast<std::size_t>(std::max(0.0, to) * s.rate));
    // An empty range gives 0 and avoids a division by zero below.
    if (z <= a) return 0;
    double sum = 0;
    for (std::size_t i = a; i < z; ++i) sum += static_cast<double>(s.frames[i]) * s.frames[i];
    return std::sqrt(sum / static_cast<double>(z - a));
}

}  // namespace datatools
