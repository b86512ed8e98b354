// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the key decoder.

#include <cstddef>
#include <cstdint>

#include "fuzz/KeyDecoderProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    grilou::checkKeyDecoderBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
