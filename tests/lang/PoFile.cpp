// SPDX-License-Identifier: GPL-3.0-or-later
#include "PoFile.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace grilou::test {

namespace {

// The text of a quoted .po string, its escapes undone.
std::string unquoted(const std::string& line) {
    // The outermost quotes bound the text, so an escaped quote inside it stays part of it.
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    std::string out;
    // A line with a single quote has open equal to close and gives an empty text.
    if (open == std::string::npos || close <= open) return out;
    for (std::size_t i = open + 1; i < close; ++i) {
        // A backslash right before the closing quote has nothing to escape and is kept as it is.
        if (line[i] != '\\' || i + 1 >= close) {
            out += line[i];
            continue;
        }
        // Stepping over the escaped character keeps a doubled backslash followed by "n" from
        // turning into a line end.
        const char escaped = line[++i];
        out += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    return out;
}

}  // namespace

std::vector<PoEntry> readPoFile(const std::string& path) {
    std::ifstream file(path);
    std::vector<PoEntry> entries;
    PoEntry entry;
    std::string* field = nullptr;  // the text that a continued string goes on
    const auto finish = [&] {
        // Dropping entries with an empty French text leaves out the header and the extra blank
        // lines between entries.
        if (!entry.french.empty()) entries.push_back(entry);
        entry = PoEntry{};
        field = nullptr;
    };
    for (std::string line; std::getline(file, line);) {
        if (line.empty()) {
            finish();
        } else if (line.rfind("#. fit:", 0) == 0) {
            // "none": a text only ever spoken has no room to keep to.
            const std::string room = line.substr(line.find_first_not_of(' ', 7));
            // The largest int never wins when a caller takes the smallest room of an entry.
            entry.fits.push_back(room == "none" ? std::numeric_limits<int>::max() : std::stoi(room));
        } else if (line.rfind("#:", 0) == 0) {
            std::istringstream words(line.substr(2));
            for (std::string reference; words >> reference;) entry.references.push_back(reference);
        } else if (line.rfind("msgctxt", 0) == 0) {
            field = &entry.context;
            *field = unquoted(line);
        } else if (line.rfind("msgid", 0) == 0) {
            // A long text may open with an empty string and go on in quoted lines, so emptiness is
            // judged in finish, not here.
            field = &entry.french;
            *field = unquoted(line);
        } else if (line.rfind("msgstr", 0) == 0) {
            field = &entry.translation;
            *field = unquoted(line);
        } else if (line[0] == '"' && field) {
            *field += unquoted(line);
        }
    }
    // The last entry may have no blank line after it to close it.
    finish();
    return entries;
}

}  // namespace grilou::test
