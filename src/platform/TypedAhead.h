// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a front end holds for the game until it reads them, kept to a
// fixed number as a PC's keyboard buffer kept them: it held 15, and a key
// typed while it was full was lost. However many keys arrive (a key held
// down through a long talk, a paste of megabytes), the front end's memory
// stays the same.

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

namespace grilou {

inline constexpr std::size_t kKeysTypedAhead = 15;

// Whether another key fits in the buffer.
inline bool roomForKey(const std::deque<std::string>& keys) { return keys.size() < kKeysTypedAhead; }

// Keeps the key when there is room; a key that finds the buffer full is dropped.
inline void typeAhead(std::deque<std::string>& keys, std::string key) {
    if (roomForKey(keys)) keys.push_back(std::move(key));
}

}  // namespace grilou
