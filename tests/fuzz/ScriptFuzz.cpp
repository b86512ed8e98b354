// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the script mode: the bytes are a script, played on the
// shipped maps. Whatever the script, the run ends with a status of 0, 1 or 2
// and, unless a line was bad, with an "end" line.
//
// Saved games are written in a folder of the target's own, emptied after
// every run so that one input never sees another's files.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/LongWaits.h"
#include "platform/files/PosixFiles.h"
#include "platform/script/ScriptRun.h"

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

void removeFolder() {
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/grilou-script-fuzz-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    g_folder = folder;
    fs::current_path(g_folder);
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (grilou::waitsLong(script)) return 0;
    std::istringstream in(script);
    std::ostringstream out, err;
    grilou::PosixFiles files;
    const grilou::DataPaths folders{GRILOU_FUZZ_DATA_DIR, g_folder.string()};
    const int status = grilou::runScriptMode(grilou::Choices{}, {in, out, err}, 12 * 3600.0, files, folders);

    if (status < 0 || status > 2) std::abort();
    const std::string answers = out.str();
    if (status != 2 && answers.rfind("\nend ") == std::string::npos && answers.rfind("end ", 0) != 0) std::abort();
    for (const auto& entry : fs::directory_iterator(g_folder)) fs::remove_all(entry.path());
    return 0;
}
