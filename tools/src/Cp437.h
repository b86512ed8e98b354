// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 437, the character set of the PC text screen. The map sources are
// written in UTF-8 with the glyphs as they look on screen; the stage files
// hold the one-byte codes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace datatools {

// The glyph a code shows on screen (codes 0 and 32 are blanks).
char32_t glyphOf(std::uint8_t code);

// The code that shows a glyph, if code page 437 has it.
std::optional<std::uint8_t> codeOf(char32_t glyph);

// UTF-8 text to one byte per glyph. Fails (returns nothing) on a glyph the
// code page lacks or on broken UTF-8; badAt receives the offending position.
std::optional<std::string> utf8ToCodes(std::string_view utf8, std::size_t* badAt = nullptr);

// One byte per glyph back to UTF-8.
std::string codesToUtf8(std::string_view codes);

}  // namespace datatools
