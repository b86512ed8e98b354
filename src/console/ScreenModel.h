// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player sees: the 80x25 text screen, or the 320x200 picture screen
// with its 40x25 text grid. The game writes only here; a front end shows it.

#include <array>
#include <cstddef>

#include <cstdint>

namespace grilou {

constexpr int kTextRows = 25;
constexpr int kTextCols = 80;
constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;
constexpr int kGridRows = 25;
constexpr int kGridCols = 40;

struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t color = 7;  // foreground 0..15; the background is always black
    bool operator==(const Cell&) const = default;
};

enum class DisplayMode : std::uint8_t { Text, Picture };

struct ScreenModel {
    DisplayMode mode = DisplayMode::Text;
    std::array<Cell, kTextRows * kTextCols> text{};
    // Picture screen: one palette index per pixel, and the characters written
    // on its 40-column grid (kept beside the pixels so they can be shown as glyphs).
    std::array<std::uint8_t, kPictureWidth * kPictureHeight> pixels{};
    std::array<Cell, kGridRows * kGridCols> grid{};
    // Where the blinking cursor is shown (1-based, in the current mode's grid).
    int cursorRow = 1;
    int cursorCol = 1;

    Cell& textCell(int row, int col) { return text[at((row - 1) * kTextCols + (col - 1))]; }
    const Cell& textCell(int row, int col) const { return text[at((row - 1) * kTextCols + (col - 1))]; }
    Cell& gridCell(int row, int col) { return grid[at((row - 1) * kGridCols + (col - 1))]; }
    const Cell& gridCell(int row, int col) const { return grid[at((row - 1) * kGridCols + (col - 1))]; }
    std::uint8_t& pixel(int x, int y) { return pixels[at(y * kPictureWidth + x)]; }
    std::uint8_t pixel(int x, int y) const { return pixels[at(y * kPictureWidth + x)]; }

    bool operator==(const ScreenModel&) const = default;

private:
    // Callers pass coordinates on the screen, so the offset is never negative.
    static constexpr std::size_t at(int offset) { return static_cast<std::size_t>(offset); }
};

}  // namespace grilou
