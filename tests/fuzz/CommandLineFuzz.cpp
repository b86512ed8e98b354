// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the command line: the bytes, split at each NUL, are
// the arguments, parsed without starting a game. Whatever they are, the
// parse gives options or one short message that shows outside bytes escaped
// and cut as outsideText cuts them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/OutsideText.h"
#include "platform/CommandLine.h"

namespace {
constexpr std::size_t kOwnWords = 200;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"grilou"};
    arguments.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) arguments.emplace_back();
        else arguments.back() += static_cast<char>(data[i]);
    }
    if (arguments.size() > 64) return 0;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const grilou::ParsedCommandLine parsed =
        grilou::parseCommandLine(static_cast<int>(arguments.size()), argv.data(), grilou::Messages::french());
    // A message quotes at most one piece of outside text, cut by outsideText;
    // its own words take well under 200 bytes.
    if (parsed.error.size() > kOwnWords + grilou::kOutsideTextBytes) std::abort();
    for (char ch : parsed.error) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte == 127) std::abort();
    }
    if (parsed.error.empty() && !parsed.options.replayFile.empty() && !parsed.options.scriptFile.empty()) std::abort();
    return 0;
}
