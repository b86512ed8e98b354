// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every option of the command line, declared once: its names, its value and
// where it goes, the value it has when not given, its line of --help, its key
// in the settings file and what the man page says of it. The parser, --help,
// --print-config, the settings file's reader and the man page's check all
// work from this table.

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/CommandLine.h"

namespace grilou {

// Where an option's value goes: a switch sets its flag, any other option
// reads its value as the field's type.
using OptionField = std::variant<bool CommandLine::*, std::string CommandLine::*, int CommandLine::*,
                                 double CommandLine::*, pixels::Aspect CommandLine::*>;

struct OptionRow {
    std::string_view name;      // the long name without its dashes: "volume"
    char letter;                // the short name ('h'), or 0
    std::string_view argument;  // what the value is, as --help shows it ("N", "fr|en"); empty for a switch
    OptionField field;
    // The value in force when the option is not given, as the settings file
    // writes it; empty when there is none to write (a folder looked for, the
    // driver found).
    std::string_view defaultValue;
    // French, said in the language asked for: its meaning in --help (a line
    // end goes on under the meanings) and its comment in the settings file.
    std::string_view help;
    std::string_view setting;  // its key in the settings file; empty when the file does not set it
    // English: the words the man page's item for it begins with, as the page
    // reads once formatted.
    std::string_view man;
    // French: what a value must be, for the message that refuses one; "{}"
    // is the largest whole number.
    std::string_view wants = {};
    int largest = 0;                                    // a whole number's largest value
    bool (*accepts)(std::string_view value) = nullptr;  // a text's own check, when it takes not any text
};

std::span<const OptionRow> optionTable();

// The option as --help and the man page show it: "--volume N", "-h, --help".
std::string optionShown(const OptionRow& row);
// Its name as the command line takes it: "--volume".
std::string optionWord(const OptionRow& row);

}  // namespace grilou
