// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a settings file (INI: "key = value" lines, "#" or ";" comments, the
// key map under [keys]) into the options it sets and the key map.

#include <string>
#include <vector>

#include "platform/lang/Messages.h"
#include "platform/settings/KeyMap.h"

namespace grilou {

struct SettingsRead {
    // The options the file sets, as the command line writes them
    // ("--volume=30", "--mute"), in the file's order.
    std::vector<std::string> arguments;
    KeyMap keys;
    // "FILE:LINE: why" for the first bad line; the rest of the file is not used.
    std::string error;
    // One line for each unknown key, which is ignored.
    std::vector<std::string> notices;
};

// `fileName` names the file in messages; `text` is its content.
// Its messages are said in the messages' language.
SettingsRead readSettings(const std::string& fileName, const std::string& text,
                          const Messages& messages = Messages::french());

// The longest line a settings file may hold, without its line end.
inline constexpr std::size_t kLongestSettingsLine = 199;

}  // namespace grilou
