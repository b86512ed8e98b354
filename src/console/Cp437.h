// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 437, the character set of the PC text screen, and its Unicode glyphs.

#include <cstdint>
#include <string>
#include <string_view>

namespace grilou {

// The Unicode glyph shown for a character code. Codes 0 and 32 are blanks.
char32_t cp437ToUnicode(std::uint8_t code);
// Appends a Unicode character to a text as UTF-8.
void appendUtf8(std::string& out, char32_t c);
// The same glyph written as UTF-8.
std::string cp437ToUtf8(std::uint8_t code);
// A whole CP437 text as UTF-8.
std::string cp437TextToUtf8(std::string_view text);
// The CP437 code of a Unicode glyph, or -1 when the set has none.
int unicodeToCp437(char32_t glyph);
// A UTF-8 text as CP437 bytes (for writing the game's French texts in source);
// characters with no CP437 code become '?'.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace grilou
