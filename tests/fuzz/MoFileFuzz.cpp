// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the .mo reader: the bytes are a catalogue found on
// disk, damaged in any way. It reads them whole or refuses them, never past
// their end; every entry it gives has its French text, and no text longer
// than the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lang/MoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entries = grilou::parseMoFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entries) return 0;
    for (const grilou::MoEntry& entry : *entries)
        if (entry.source.empty() || entry.source.size() > size || entry.translation.size() > size) std::abort();
    return 0;
}
