// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reader of the catalogues' sources (.po files), enough for the tests: each
// entry's context, French text, translation, source references and its
// "fit: N" comments.

#include <string>
#include <vector>

namespace grilou::test {

struct PoEntry {
    std::string context;
    std::string french;
    std::string translation;
    std::vector<std::string> references;  // "src/battle/Boss.cpp:41"
    std::vector<int> fits;                // the room each "#. fit: N" gives ("none": no limit)
};

// Every entry but the header. An unreadable file gives none.
std::vector<PoEntry> readPoFile(const std::string& path);

}  // namespace grilou::test
