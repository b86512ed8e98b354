// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the picture loader: the bytes are the defeat picture,
// loaded at start-up and then shown by the dragon's defeat of a hero without
// potions, on files in memory.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzedGame.h"
#include "support/GameFixture.h"

namespace {

// The dragon right of the start cell; it beats a fresh hero at its second turn.
constexpr const char* kScript = "key right enter enter enter\n"
                                "wait 4.5\n"
                                "key enter enter\n"
                                "wait 5\n"
                                "key enter enter\n"
                                "wait 4\n"
                                "screen\n"
                                "pixels\n"
                                "key x\n"
                                "wait 1\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace grilou;
    test::MemoryFiles files;
    files.put("data/stages/st1.ach", test::stageText(test::walledRoom(8, 24, {{2, 5, "☼"}, {1, 4, "°"}})));
    files.put("data/img/perdu.bsv", std::string(reinterpret_cast<const char*>(data), size));
    files.makeFolder("saves");
    playFuzzedGame(files, kScript);
    return 0;
}
