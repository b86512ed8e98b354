// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the game writes numbers: a blank or a minus sign, then the digits.

#include <string>

namespace grilou {

// The number as shown on screen: " 200", "-3"; at most 7 significant digits,
// so fractions and values of 10 million and above take a short decimal or
// exponent form (" 0.5", " 1.234568E+07").
std::string numberText(float value);

// The same sign place, but with every digit needed to read back exactly the
// same single-precision value (used by saved games). Whole values below
// 16777216 read the same as numberText.
std::string exactNumberText(float value);

// Shortest decimal text that reads back to the same value, without a sign
// place ("601", "-3", "0.5", "1e+30").
std::string shortestNumber(float value);

}  // namespace grilou
