// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The processor registers handed to and taken back from a software interrupt.

#include <cstdint>

namespace grilou {

// Ten 16-bit values, in the order the driver call lists them.
struct RegisterBlock {
    std::uint16_t flags = 0;
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    std::uint16_t di = 0;
    std::uint16_t si = 0;
    std::uint16_t bp = 0;
    std::uint16_t ds = 0;
    std::uint16_t es = 0;

    friend bool operator==(const RegisterBlock&, const RegisterBlock&) = default;
};

}  // namespace grilou
