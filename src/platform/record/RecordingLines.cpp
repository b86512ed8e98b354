// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/RecordingLines.h"

#include <cstdio>

#include "platform/KeyNames.h"

namespace grilou {

std::optional<std::string> scriptKeyName(const std::string& code) { return nameOfKey(code); }

namespace {

bool printable(const std::string& code) { return code.size() == 1 && code[0] >= 32 && code[0] < 127; }

}  // namespace

std::string scriptLineForKeys(const std::vector<std::string>& codes) {
    // The size test comes first, so an empty list never reaches front() or back(); a lone key
    // takes the `key` form.
    bool allPrintable = codes.size() >= 2 && codes.front() != " " && codes.back() != " ";
    // One unprintable key turns the whole line into the `key` form, so every key stays on a single
    // line.
    for (const auto& code : codes) allPrintable = allPrintable && printable(code);
    std::string line = allPrintable ? "type " : "key";
    for (const auto& code : codes) {
        if (allPrintable) {
            line += code;
        } else {
            line += ' ';
            line += scriptKeyName(code).value_or("?");
        }
    }
    return line;
}

std::string waitArgument(long long micros) {
    std::string text = std::to_string(micros / 1000000);
    long long fraction = micros % 1000000;
    if (fraction == 0) return text;
    char digits[8];
    // Padded to six digits so the zeros after the point survive: 2050000 gives 2 and "050000",
    // then "2.05".
    std::snprintf(digits, sizeof digits, "%06lld", fraction);
    std::string decimals = digits;
    // The fraction is not 0 here, so a digit other than '0' is always found.
    decimals.erase(decimals.find_last_not_of('0') + 1);
    return text + "." + decimals;
}

std::string clockText(long long hundredths) {
    char text[16];
    // Two digits per field make the 11 characters parseClockOption demands: 4530050 gives
    // "12:35:00.50".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", hundredths / 360000 % 24, hundredths / 6000 % 60,
                  hundredths / 100 % 60, hundredths % 100);
    return text;
}

namespace {

// Shared by recordingHeader and clockOfHeader, so what is written is what is recognised.
const std::string kHeaderStart = "# grilou ";
const std::string kHeaderClock = " recording, --clock ";

}  // namespace

std::string recordingHeader(const std::string& version, long long startHundredths) {
    return kHeaderStart + version + kHeaderClock + clockText(startHundredths);
}

std::optional<std::string> clockOfHeader(const std::string& line) {
    if (line.rfind(kHeaderStart, 0) != 0) return std::nullopt;
    auto at = line.find(kHeaderClock);
    if (at == std::string::npos) return std::nullopt;
    std::string clock = line.substr(at + kHeaderClock.size());
    // ScriptHeader passes the line with its line end, which must not stay in the clock text. The
    // text itself is not checked here.
    const auto end = clock.find_last_not_of(" \t\r\n\f\v");
    clock.erase(end == std::string::npos ? 0 : end + 1);
    return clock;
}

}  // namespace grilou
