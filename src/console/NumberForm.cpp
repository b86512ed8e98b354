// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/NumberForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace grilou {

namespace {

std::string signPlace(float value) { return std::signbit(value) && value != 0 ? "-" : " "; }

bool isPlainWhole(float magnitude, float limit) { return magnitude < limit && magnitude == std::floor(magnitude); }

}  // namespace

std::string shortestNumber(float value) {
    if (value == 0) return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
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
