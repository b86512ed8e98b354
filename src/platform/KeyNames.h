// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the keys that are not a printable character of their own, as
// the script mode's `key` line, a recording and the settings file's key map
// write them. A printable character (but the space) is its own name.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace grilou {

struct KeyName {
    std::string_view name;    // "up", "space"
    const std::string* code;  // the key code of host/Keys.h
    // French: the comment of the key map's line that gives other keys to
    // this one; empty when the key map gives it none.
    std::string_view mapHelp;
};

std::span<const KeyName> keyNames();

// The key code a name stands for: a name of the table, or one printable
// character other than the space; nothing for any other word.
std::optional<std::string> keyCodeNamed(std::string_view name);
// The name of a key code: the table's, or the character itself; nothing for
// a key that has no name (the other control characters, unknown scan codes).
std::optional<std::string> nameOfKey(const std::string& code);

}  // namespace grilou
