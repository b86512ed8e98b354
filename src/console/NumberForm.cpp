// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/NumberForm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace grilou {

namespace {

std::string signPlace(float value) { return std::signbit(value) && value != 0 ? "-" : " "; }

bool isPlainWhole(float magnitude, float limit) { return magnitude < limit && magnitude == std::floor(magnitude); }

// The fewest significant digits that read back to `magnitude` (positive and
// finite), and the power of ten of the first: 0.5 gives "5" and -1.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortestDigits(float magnitude) {
    char buffer[64];
    for (int precision = 0;; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(magnitude));
        if (std::strtof(buffer, nullptr) == magnitude || precision >= 8) break;
    }
    const std::string text = buffer;
    const auto e = text.find('e');
    ShortestDigits shortest;
    for (char c : text.substr(0, e))
        if (c != '.') shortest.digits += c;
    while (shortest.digits.size() > 1 && shortest.digits.back() == '0') shortest.digits.pop_back();
    shortest.exponent = std::atoi(text.c_str() + e + 1);
    return shortest;
}

std::string scientificForm(const ShortestDigits& shortest) {
    std::string text = shortest.digits.substr(0, 1);
    if (shortest.digits.size() > 1) text.append(".").append(shortest.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%+03d", shortest.exponent);
    return text + exponent;
}

// A whole number past its shortest digits is written with its exact digits
// (2199023255552, not 2199023300000): every float that large is whole.
std::string fixedForm(const ShortestDigits& shortest, float magnitude) {
    const auto count = static_cast<int>(shortest.digits.size());
    const int exponent = shortest.exponent;
    if (exponent < 0) {
        std::string text = "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        return text + shortest.digits;
    }
    if (exponent >= count - 1) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
        return buffer;
    }
    const auto point = static_cast<std::size_t>(exponent + 1);
    std::string text = shortest.digits.substr(0, point);
    text += '.';
    return text.append(shortest.digits, point);
}

}  // namespace

std::string shortestNumber(float value) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The shorter of the plain and the exponent form, the plain one on a tie
    // (as std::to_chars writes it, which not every C++ library has for float).
    const ShortestDigits shortest = shortestDigits(std::fabs(value));
    std::string fixed = fixedForm(shortest, std::fabs(value));
    std::string scientific = scientificForm(shortest);
    const std::string sign = value < 0 ? "-" : "";
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string numberText(float value) {
    float magnitude = std::fabs(value);
    std::string sign = signPlace(value);
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return sign + "Inf";
    if (isPlainWhole(magnitude, 1e7f)) return sign + std::to_string(static_cast<long>(magnitude));
    char buffer[64];
    if (magnitude >= 1e-2f && magnitude < 1e7f) {
        std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(magnitude));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.6E", static_cast<double>(magnitude));
        // Drop the zeros that end the mantissa: 1.500000E+07 is shown 1.5E+07.
        std::string text = buffer;
        auto e = text.find('E');
        std::string mantissa = text.substr(0, e);
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
        return sign + mantissa + text.substr(e);
    }
    return sign + buffer;
}

std::string exactNumberText(float value) {
    float magnitude = std::fabs(value);
    if (isPlainWhole(magnitude, 16777216.0f)) return signPlace(value) + std::to_string(static_cast<long>(magnitude));
    return signPlace(value) + shortestNumber(magnitude);
}

}  // namespace grilou
