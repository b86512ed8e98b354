// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Script pieces for walking GRILOU about a fixture stage and reading cells back.

#include <string>
#include <vector>

#include "console/Cp437.h"
#include "support/GameFixture.h"

namespace grilou::test {

// The arrow keys that take the hero from (fromRow, fromCol) to (row, col)
// over free floor: along the row first, then along the column, or the other
// way round.
enum class Route { RowFirst, ColumnFirst };
inline std::string walk(int fromRow, int fromCol, int row, int col, Route route = Route::RowFirst) {
    std::string across, along;
    for (int c = fromCol; c < col; ++c) across += " right";
    for (int c = fromCol; c > col; --c) across += " left";
    for (int r = fromRow; r < row; ++r) along += " down";
    for (int r = fromRow; r > row; --r) along += " up";
    std::string keys = route == Route::RowFirst ? across + along : along + across;
    return keys.empty() ? std::string() : "key" + keys + "\nwait 0.2\n";
}
// From the start cell of stage 1.
inline std::string walkFromStart(int row, int col, Route route = Route::RowFirst) {
    return walk(2, 4, row, col, route);
}

// The "cell" command's answer expected for a glyph given in UTF-8.
inline std::string cellLine(int row, int col, const std::string& glyph, int color) {
    return "cell " + std::to_string(row) + " " + std::to_string(col) + " " +
           std::to_string(static_cast<unsigned char>(utf8ToCp437(glyph)[0])) + " " + std::to_string(color);
}
inline std::string cellQuery(int row, int col) {
    return "cell " + std::to_string(row) + " " + std::to_string(col) + "\n";
}

}  // namespace grilou::test
