// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/KeyMap.h"

#include <cctype>
#include <optional>
#include <vector>

#include "console/OutsideText.h"
#include "platform/KeyNames.h"

namespace grilou {

namespace {

// The character a key of a list names: a named key that is one printable
// character (the space), or one printable character.
std::optional<char> namedKey(std::string_view word) {
    const auto code = keyCodeNamed(word);
    // A named key whose code is longer than one byte is refused by the size test. A byte above
    // ASCII fails one of the two range tests whether char is signed (negative, below the space) or
    // unsigned (127 or more).
    if (!code || code->size() != 1 || (*code)[0] < ' ' || (*code)[0] >= 127) return std::nullopt;
    return (*code)[0];
}

// The views point into the caller's text and are good only as long as it lives. Runs of blanks
// give no empty word, and a blank list gives no word at all.
std::vector<std::string_view> words(std::string_view list) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t start = list.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        std::size_t end = list.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = list.size();
        found.push_back(list.substr(start, end - start));
        at = end;
    }
    return found;
}

// The character and, for a letter, its other case.
std::vector<char> casesOf(char key) {
    // std::isalpha is undefined for a negative char, hence the unsigned copy.
    const auto code = static_cast<unsigned char>(key);
    if (!std::isalpha(code)) return {key};
    return {static_cast<char>(std::tolower(code)), static_cast<char>(std::toupper(code))};
}

}  // namespace

// Every word is checked and gathered in `added` before the map is touched, so a refused list
// leaves the earlier keys as they were.
bool KeyMap::assign(const std::string& gameKey, std::string_view list, std::string& error, const Messages& messages) {
    std::map<char, std::string> added;
    std::string written;
    for (std::string_view word : words(list)) {
        const auto key = namedKey(word);
        if (!key) {
            error = messages.said("\"{}\" n'est pas une touche : écrivez un caractère imprimable, ou space",
                                  {outsideText(word)});
            return false;
        }
        for (char each : casesOf(*key)) {
            const auto taken = gameKeys_.find(each);
            // A character this same game key already holds is no conflict, since its old entries
            // are erased below.
            if (taken != gameKeys_.end() && taken->second != gameKey) {
                error = messages.said("la touche {} tient déjà lieu d'une autre", {outsideText(word)});
                return false;
            }
            added[each] = gameKey;
        }
        written.append(written.empty() ? "" : " ").append(word);
    }
    // A key given again replaces what it had.
    for (auto it = gameKeys_.begin(); it != gameKeys_.end();)
        it = it->second == gameKey ? gameKeys_.erase(it) : std::next(it);
    // merge skips characters already in the map, but the checks and the erasure above leave none
    // in common, so the whole of `added` moves over.
    gameKeys_.merge(added);
    written_[gameKey] = written;
    return true;
}

std::string KeyMap::gameKey(const std::string& typed) const {
    // Longer codes pass through unchanged, as does an empty string, which has no first byte to
    // look up.
    if (typed.size() != 1) return typed;
    const auto found = gameKeys_.find(typed[0]);
    return found == gameKeys_.end() ? typed : found->second;
}

std::string KeyMap::keysOf(const std::string& gameKey) const {
    const auto found = written_.find(gameKey);
    return found == written_.end() ? std::string() : found->second;
}

}  // namespace grilou
