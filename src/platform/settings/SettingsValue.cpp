// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/SettingsValue.h"

#include <cstdio>

namespace grilou {

namespace {

bool blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }
bool control(char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }

// Whether the reader would hand `value` back as it is: no blank at an edge
// (they are trimmed), no control byte (a line end ends the line), no ';' or
// '#' first or after a blank (a comment for the reader, or for a reader that
// takes both: the blank after "=" counts), no quote first (a quoted value) and
// no "~/" first (the home folder).
bool readsBackPlain(std::string_view value) {
    if (value.empty()) return true;
    if (blank(value.front()) || blank(value.back()) || value.front() == '"' || value.substr(0, 2) == "~/") return false;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (control(value[at])) return false;
        if ((value[at] == ';' || value[at] == '#') && (at == 0 || blank(value[at - 1]))) return false;
    }
    return true;
}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::string writtenSettingValue(std::string_view value) {
    if (readsBackPlain(value)) return std::string(value);
    std::string written = "\"";
    for (const char ch : value) {
        if (control(ch) || ch == '"' || ch == '\\' || ch == ';' || ch == '#') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(ch));
            written += escape;
        } else {
            written += ch;
        }
    }
    return written + "\"";
}

std::optional<SettingValue> readSettingValue(std::string_view written) {
    if (written.empty() || written.front() != '"') return SettingValue{std::string(written), false};
    if (written.size() < 2 || written.back() != '"') return std::nullopt;
    const std::string_view inside = written.substr(1, written.size() - 2);
    SettingValue value{"", true};
    for (std::size_t at = 0; at < inside.size(); ++at) {
        if (inside[at] == '"') return std::nullopt;
        if (inside[at] != '\\') {
            value.text += inside[at];
            continue;
        }
        if (at + 3 >= inside.size() || inside[at + 1] != 'x') return std::nullopt;
        const int high = hexDigit(inside[at + 2]);
        const int low = hexDigit(inside[at + 3]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;  // no NUL in an argument
        value.text += static_cast<char>(high * 16 + low);
        at += 3;
    }
    return value;
}

}  // namespace grilou
