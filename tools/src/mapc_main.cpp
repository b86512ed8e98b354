// SPDX-License-Identifier: GPL-3.0-or-later
// mapc SOURCE_DIR OUT_DIR
// Turns the UTF-8 map sources stN.txt into the stage files stN.ach: one byte
// per glyph in code page 437, CR LF after every line, trailing blanks dropped.

#include <iostream>
#include <sstream>

#include "Cp437.h"
#include "FileIo.h"
#include "StageMap.h"

using namespace datatools;

// Converts the stages of stageNumbers one after another and counts failures instead of stopping,
// so one run reports as much as possible. The exit code is 2 for wrong usage, 1 if a stage failed
// and 0 otherwise. A stage is written after its whole source has converted.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mapc SOURCE_DIR OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path sourceDir = argv[1];
    const std::filesystem::path outDir = argv[2];
    int failures = 0;
    for (int stage : stageNumbers()) {
        const auto source = sourceDir / ("st" + std::to_string(stage) + ".txt");
        const auto text = readFile(source);
        if (!text) {
            std::cerr << source.string() << ": cannot read\n";
            ++failures;
            continue;
        }
        std::string bytes;
        std::istringstream lines(*text);
        std::string line;
        int number = 0;
        bool ok = true;
        while (std::getline(lines, line)) {
            ++number;
            // The carriage return goes first, or blanks before it would not be at the end and
            // would stay.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            while (!line.empty() && line.back() == ' ') line.pop_back();
            std::size_t bad = 0;
            const auto codes = utf8ToCodes(line, &bad);
            if (!codes) {
                std::cerr << source.string() << ":" << number << ": no code page 437 glyph at byte " << bad + 1 << "\n";
                ok = false;
                // Goes on reading, so the other bad lines are reported too; ok then keeps the
                // incomplete bytes from being written.
                continue;
            }
            bytes += *codes;
            bytes += "\r\n";
        }
        if (!ok || !writeFile(outDir / stageFileName(stage), bytes)) {
            ++failures;
            continue;
        }
    }
    return failures == 0 ? 0 : 1;
}
