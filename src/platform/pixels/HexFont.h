// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bitmap glyphs in the plain .hex format of GNU Unifont: one glyph a line,
// "CODEPOINT:BITS", the code point in hexadecimal and the bits as hexadecimal
// digits, one byte per row from the top for an 8-pixel-wide glyph (32 digits
// for 16 rows), the leftmost pixel in the highest bit.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace grilou::pixels {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

using TextGlyph = std::array<std::uint8_t, kGlyphHeight>;
// One glyph for each code of code page 437.
using TextFont = std::array<TextGlyph, 256>;

// The 8x16 glyphs of a .hex file by code point. Glyphs of other sizes (the
// 16-pixel-wide ones of Unifont) are passed over. A line that is not
// "CODEPOINT:BITS" gives nothing, with a message naming the line in `error`.
std::optional<std::map<char32_t, TextGlyph>> readHexGlyphs(std::istream& in, std::string& error);

// The glyph of every code page 437 code, looked up through the console's
// Unicode table; the codes with no 8x16 glyph among `glyphs` go to `missing`
// (and are left blank).
TextFont cp437Font(const std::map<char32_t, TextGlyph>& glyphs, std::vector<int>& missing);

// One line of the .hex format, without the line end.
std::string hexLine(char32_t codePoint, const TextGlyph& glyph);

// Reads the .hex file at `path` and picks the code page 437 glyphs from it.
// Fails, with a message in `error`, when the file cannot be read or lacks a
// glyph.
std::optional<TextFont> loadCp437Font(const std::string& path, std::string& error);

}  // namespace grilou::pixels
