// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the settings file: the bytes are a settings file's
// text, read as the game reads it. Whatever they are, the reader gives
// options that the command line takes one by one, or one bad line; its
// message and notices are short and show outside bytes escaped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/settings/SettingsFile.h"

namespace {

// A message quotes at most a few outside texts of 200 characters each.
constexpr std::size_t kLongestMessage = 2000;

void mustBeShortAndPlain(const std::string& message) {
    if (message.size() > kLongestMessage) std::abort();
    for (const char ch : message) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte == 127) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const grilou::SettingsRead read = grilou::readSettings("fuzz.ini", text);
    mustBeShortAndPlain(read.error);
    for (const std::string& notice : read.notices) mustBeShortAndPlain(notice);
    // Each option the file gives is one the command line takes as it is.
    for (std::string argument : read.arguments) {
        std::string program = "grilou";
        char* argv[] = {program.data(), argument.data(), nullptr};
        if (!grilou::parseCommandLine(2, argv, grilou::Messages::french()).error.empty()) std::abort();
    }
    return 0;
}
