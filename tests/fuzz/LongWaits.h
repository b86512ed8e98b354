// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets that play scripts leave out.

#include <cstddef>
#include <string_view>

namespace grilou {

// A wait of ten thousand seconds or more lets the 3-second event fire
// thousands of times: correct, and covered by the script-mode tests, but it
// would make the fuzzer crawl. Such scripts are skipped.
inline bool waitsLong(std::string_view script) {
    for (std::size_t at = script.find("wait"); at != std::string_view::npos; at = script.find("wait", at + 1)) {
        std::size_t digits = 0;
        for (std::size_t i = at + 4; i < script.size() && digits < 5; ++i) {
            const char ch = script[i];
            if (ch >= '0' && ch <= '9') ++digits;
            else if (ch == '.' || ch == '\n') break;
            else if (digits > 0) break;
        }
        if (digits >= 5) return true;
    }
    return false;
}

}  // namespace grilou
