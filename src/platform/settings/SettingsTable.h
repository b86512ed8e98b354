// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every setting of the settings file: its key, the option of the command line
// it stands for (or the game key it gives other keys to), and the words that
// describe it, taken from the options' table (platform/OptionTable.h) and the
// key names' (platform/KeyNames.h). The file's reader and --print-config work
// from these rows.

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/CommandLine.h"

namespace grilou {

// Where a setting's value goes: a field of the command line's options, or
// the game key (a code of host/Keys.h) that a key of the key map stands for.
using SettingTarget = std::variant<std::string CommandLine::*, bool CommandLine::*, int CommandLine::*,
                                   double CommandLine::*, pixels::Aspect CommandLine::*, const std::string*>;

struct SettingRow {
    std::string_view key;
    std::string_view option;    // "--volume"; empty for a key of the key map
    std::string_view argument;  // what the value is ("DIR", "N"); "true ou false" for a switch
    SettingTarget target;
    std::string_view help;          // in French, said in the language asked for; a line end goes on below
    std::string_view defaultValue;  // the value in force when the file and the command line give none
};

// The section of the file that holds the key map; the options stand before
// any section.
inline constexpr std::string_view kKeyMapSection = "keys";

// The options that are settings, then the key map.
std::span<const SettingRow> optionSettings();
std::span<const SettingRow> keyMapSettings();

}  // namespace grilou
