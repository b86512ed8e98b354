// SPDX-License-Identifier: GPL-3.0-or-later
// mapcheck STAGE_DIR
// Walks every stage map with the hero's step rules and reports anything that
// would let the hero out, lose a wall, wipe out a person or leave someone
// out of reach. Prints where everyone stands. Exit status 1 on any problem.

#include <iomanip>
#include <iostream>

#include "Cp437.h"
#include "FileIo.h"
#include "StageMap.h"

using namespace datatools;

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--show")) {
        std::cerr << "usage: mapcheck STAGE_DIR [--show STAGE]\n";
        return 2;
    }
    std::map<int, std::string> files;
    for (int stage : stageNumbers()) {
        const auto bytes = readFile(std::filesystem::path(argv[1]) / stageFileName(stage));
        if (bytes) files[stage] = *bytes;
    }
    const WorldReport world = checkWorld(files);
    if (argc == 4) {
        // The stage as drawn, with a dot on every cell the hero can reach (another
        // mark for each walk that does not join the first).
        const int stage = std::stoi(argv[3]);
        const Screen screen = drawStage(stage, files[stage]);
        const auto& reach = world.stages.at(stage).walkFrom;
        for (int row = 1; row <= 24; ++row) {
            std::string line;
            for (int col = 1; col <= kScreenCols; ++col)
                line += reach.contains({row, col})
                            ? std::string(1, ".:;,'"[(reach.at({row, col}) - 1) % 5])
                            : codesToUtf8(std::string(1, static_cast<char>(screen.at({row, col}))));
            while (!line.empty() && line.back() == ' ') line.pop_back();
            std::cout << line << "\n";
        }
    }
    std::cout << "stage  glyph  row col   (cells walkable)\n";
    for (const auto& [stage, report] : world.stages) {
        std::cout << std::setw(5) << stage << "  " << std::setw(26) << ""
                  << "(" << report.reachable.size() << ")\n";
        for (const auto& [glyph, cells] : report.actorCells)
            for (const Cell c : cells)
                std::cout << std::setw(5) << stage << "  " << std::setw(5)
                          << codesToUtf8(std::string(1, static_cast<char>(glyph))) << "  " << std::setw(3) << c.row
                          << ' ' << std::setw(3) << c.col << "\n";
    }
    for (const auto& p : world.problems) std::cout << "PROBLEM " << p << "\n";
    std::cout << (world.problems.empty() ? "all stage maps are sound\n" : "stage maps have problems\n");
    return world.problems.empty() ? 0 : 1;
}
