// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small text helpers the tests share: a file read whole, a row without its
// trailing blanks, a text repeated, and the script line that presses Enter
// a number of times.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace grilou::test {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string trimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

inline std::string repeat(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// "key enter enter ...\n": one script line pressing Enter `count` times.
inline std::string enters(int count) { return "key" + repeat(" enter", count) + "\n"; }

}  // namespace grilou::test
