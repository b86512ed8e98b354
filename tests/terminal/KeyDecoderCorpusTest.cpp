// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoder's fuzz seeds, read through the fuzz target's property in
// every test run (the property aborts when it breaks).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/KeyDecoderProperty.h"

namespace grilou {
namespace {

TEST(KeyDecoderCorpus, SeedsHoldTheDecodersProperty) {
    std::size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GRILOU_KEY_DECODER_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        checkKeyDecoderBytes(bytes);
        ++seen;
    }
    EXPECT_GE(seen, 5u);
}

}  // namespace
}  // namespace grilou
