// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/SettingsTable.h"

#include <vector>

#include "platform/KeyNames.h"
#include "platform/OptionTable.h"
#include "platform/lang/Messages.h"

namespace grilou {

namespace {

// Builds the option rows and the key map rows from their tables, each list once, on its first
// call. The spans returned look into static vectors, and the rows hold views, so the text behind
// them must live as long.
constexpr std::string_view kSwitch = messageText("true ou false");

}  // namespace

// The options that have a key in the settings file, in the table's order.
std::span<const SettingRow> optionSettings() {
    // A row keeps only a view of its option's word, so the strings are owned here, finished before
    // the rows and not resized afterwards.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> all;
        for (const OptionRow& option : optionTable()) all.push_back(optionWord(option));
        return all;
    }();
    static const std::vector<SettingRow> rows = [] {
        std::vector<SettingRow> settings;
        const auto options = optionTable();
        for (std::size_t index = 0; index < options.size(); ++index) {
            const OptionRow& option = options[index];
            // A skipped option still counts in `index`: if only option 0 has no setting, the first
            // row takes words[1].
            if (option.setting.empty()) continue;
            const bool isSwitch = std::holds_alternative<bool CommandLine::*>(option.field);
            const SettingTarget target = std::visit([](auto field) { return SettingTarget(field); }, option.field);
            settings.push_back({option.setting, words[index], isSwitch ? kSwitch : option.argument, target, option.help,
                                option.defaultValue});
        }
        return settings;
    }();
    return rows;
}

// The key map's lines: the named keys that other keys may stand for.
std::span<const SettingRow> keyMapSettings() {
    static const std::vector<SettingRow> rows = [] {
        std::vector<SettingRow> mapped;
        // The help text is also the filter: a key without one gets no row.
        for (const KeyName& key : keyNames())
            if (!key.mapHelp.empty()) mapped.push_back({key.name, "", "KEYS", key.code, key.mapHelp, ""});
        return mapped;
    }();
    return rows;
}

}  // namespace grilou
