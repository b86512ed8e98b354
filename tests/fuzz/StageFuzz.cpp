// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the stage loader: the bytes stand for every stage file
// of a game played on files in memory, with a few steps, a stage prompt and
// time for a battle on a forest stage.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzedGame.h"
#include "stages/StageLoader.h"

namespace {

constexpr const char* kScript = "key right down left up right right down down\n"
                                "wait 0.5\n"
                                "key p\n"
                                "type 2\n"
                                "key enter\n"
                                "wait 0.5\n"
                                "key down right right up left\n"
                                "wait 3.5\n"
                                "screen\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace grilou;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    test::MemoryFiles files;
    for (float number : {1.f,  2.f,  3.f,  4.f,  5.f,  6.f,  7.f,  8.f,   9.f,   10.f,  11.f,  12.f,
                         13.f, 14.f, 15.f, 16.f, 17.f, 18.f, 19.f, 100.f, 200.f, 300.f, 400.f, 500.f})
        files.put("data/stages/" + stageFileName(number), bytes);
    files.put("data/img/perdu.bsv", tinyPicture());
    files.makeFolder("saves");
    playFuzzedGame(files, kScript);
    return 0;
}
