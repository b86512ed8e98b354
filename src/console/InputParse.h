// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a typed entry as the line editor's caller asked: a text or a number.
// An entry with anything but blanks after its value is refused (no value).

#include <optional>
#include <string>
#include <string_view>

namespace grilou {

std::optional<std::string> parseTextEntry(std::string_view line);
// Decimal with sign, point and exponent, or &H hexadecimal, &O octal. An
// empty entry is 0. A value beyond the single-precision range is refused.
std::optional<float> parseNumberEntry(std::string_view line);

// A blank between the words of an entry or a data line: space or tab.
bool isBlank(char ch);

// The byte that ends a text file, stage or saved game: nothing after it is read.
inline constexpr char kEndOfFileMark = 26;

// One number of a data line as the saved-game reader takes it (see SavedGameFile).
std::optional<float> parseNumberWord(std::string_view word);

}  // namespace grilou
