// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's only source of chance: a fixed sequence, the same in every run.

#include <cstdint>

namespace grilou {

class RandomUnit {
public:
    // The next number of the sequence, 0 <= value < 1.
    float next() {
        // Computed on 64 bits: the product of two 24-bit numbers does not wrap.
        state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 16598013u + 12820163u) & 0xFFFFFFu);
        return static_cast<float>(state_) / 16777216.0f;
    }

private:
    std::uint32_t state_ = 327680;
};

}  // namespace grilou
