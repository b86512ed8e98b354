// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Other keys the player chose, in the settings file, for the game's arrows,
// Enter and Esc (WASD, hjkl, the space bar...). They stand for those keys
// wherever the game reads a single key; inside a typed entry every key is
// taken as typed (see KeyMapHost).

#include <map>
#include <string>
#include <string_view>

#include "platform/lang/Messages.h"

namespace grilou {

class KeyMap {
public:
    // Gives `gameKey` (a code of host/Keys.h) the keys listed in `list`,
    // separated by blanks: each one printable character, or "space". A letter
    // stands for itself in both cases. False, with the reason in `error`,
    // when a key is not one of these or already stands for another game key.
    bool assign(const std::string& gameKey, std::string_view list, std::string& error,
                const Messages& messages = Messages::french());

    // The key the game is to see for the one typed.
    std::string gameKey(const std::string& typed) const;
    // The keys given to `gameKey`, as the settings file writes them.
    std::string keysOf(const std::string& gameKey) const;

private:
    std::map<char, std::string> gameKeys_;
    std::map<std::string, std::string> written_;  // game key to its list, as assigned
};

}  // namespace grilou
