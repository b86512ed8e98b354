// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/InputParse.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace grilou {

// Turns typed lines and words into texts or single-precision numbers, with no value for a refusal.
// The number parsers share one scanner that reports how many characters it used; each then checks
// what is left over, so "12x" is scanned as 12 but refused. Results are computed as double and
// narrowed last.
bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

namespace {

std::size_t skipBlanks(std::string_view line, std::size_t i) {
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

bool onlyBlanksFrom(std::string_view line, std::size_t i) { return skipBlanks(line, i) == line.size(); }

// Reads a number at the start of text; returns how many characters it used
// (0 when there is no number there).
std::size_t scanNumber(std::string_view text, double& out) {
    std::size_t i = 0;
    // A bare & mark means octal: "&17" gives 1 * 8 + 7 = 15, and "&H1F" gives 31. A lone "&" goes
    // on to the decimal path and is refused for lack of digits.
    if (text.size() >= 2 && text[0] == '&') {
        int base = 8;
        i = 1;
        char mark = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
        if (mark == 'H') {
            base = 16;
            i = 2;
        } else if (mark == 'O') {
            i = 2;
        }
        std::size_t start = i;
        double value = 0;
        while (i < text.size()) {
            int digit;
            char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else break;
            // A digit too large for the base ends the number: "&18" uses two characters and leaves
            // the 8 to the caller's check.
            if (digit >= base) break;
            value = value * base + digit;
            ++i;
        }
        if (i == start) return 0;
        out = value;
        return i;
    }
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        number += text[i++];
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number += text[i++];
            ++digits;
        }
    }
    // Digits are counted on both sides of the point, so "5." and ".5" are numbers but "-" and "."
    // are not.
    if (digits == 0) return 0;
    if (i < text.size() && std::strchr("EeDd", text[i])) {
        std::size_t j = i + 1;
        // D is rewritten as e because strtod does not know it: "2D3" becomes "2e3", 2000.
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        std::size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exponent += text[j++];
            ++expDigits;
        }
        // Without exponent digits the letter is not consumed: "5E" uses one character, and the
        // leftover E makes the callers refuse it.
        if (expDigits > 0) {
            number += exponent;
            i = j;
        }
    }
    out = std::strtod(number.c_str(), nullptr);
    return i;
}

std::optional<float> toSingle(double value) {
    auto single = static_cast<float>(value);
    // A value such as 1e39 turns infinite as a float and is refused here.
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

}  // namespace

std::optional<std::string> parseTextEntry(std::string_view line) {
    std::size_t i = skipBlanks(line, 0);
    if (i < line.size() && line[i] == '"') {
        std::size_t close = line.find('"', i + 1);
        // An unclosed quote takes the rest of the line, trailing blanks included.
        if (close == std::string_view::npos) return std::string(line.substr(i + 1));
        if (!onlyBlanksFrom(line, close + 1)) return std::nullopt;
        return std::string(line.substr(i + 1, close - i - 1));
    }
    std::size_t comma = line.find(',', i);
    // A comma is accepted only inside quotes.
    if (comma != std::string_view::npos) return std::nullopt;
    std::string value(line.substr(i));
    while (!value.empty() && isBlank(value.back())) value.pop_back();
    return value;
}

std::optional<float> parseNumberEntry(std::string_view line) {
    std::size_t i = skipBlanks(line, 0);
    if (i == line.size()) return 0.0f;
    double value = 0;
    std::size_t used = scanNumber(line.substr(i), value);
    if (used == 0 || !onlyBlanksFrom(line, i + used)) return std::nullopt;
    return toSingle(value);
}

// Unlike a typed entry, an empty word is refused, and so are blanks around the number.
std::optional<float> parseNumberWord(std::string_view word) {
    double value = 0;
    std::size_t used = scanNumber(word, value);
    if (used == 0 || used != word.size()) return std::nullopt;
    return toSingle(value);
}

}  // namespace grilou
