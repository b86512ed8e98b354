// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value of the settings file as a line holds it. A value is written as it
// is when it reads back so; otherwise between double quotes, where "\xNN" is
// the byte NN and every '"', '\', ';', '#' and control byte is written so.
// Reading takes either form: a quoted value is taken as it is written,
// blanks, "~/" and all.

#include <optional>
#include <string>
#include <string_view>

namespace grilou {

// How `value` is to be written after "KEY = ".
std::string writtenSettingValue(std::string_view value);

struct SettingValue {
    std::string text;
    bool quoted = false;  // written between quotes: a leading "~/" is not the home folder
};

// The value a line holds after "KEY = ", as the file's reader hands it over
// (without the blanks around it); nothing when its quotes are not closed, or
// it holds a '\' that is not "\xNN" or a NUL byte, which no option takes.
std::optional<SettingValue> readSettingValue(std::string_view written);

}  // namespace grilou
