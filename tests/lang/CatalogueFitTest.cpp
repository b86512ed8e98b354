// SPDX-License-Identifier: GPL-3.0-or-later
// Every catalogue of po/ against the room its French texts have: a text of
// the screen fits where the French one stands (the room a "fit: N" comment
// in the source gives, else the French text's own length; a word of a map,
// the cells the word and its blanks take on the stage), and uses only
// characters the screen has. Every text is translated, and keeps the "{}"
// that its values go into.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PoFile.h"
#include "console/Cp437.h"

namespace grilou::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> catalogues() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(GRILOU_PO_DIR))
        if (entry.path().extension() == ".po") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The lines of every stage file, as the screen holds them.
std::vector<std::string> stageLines() {
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(fs::path(GRILOU_DATA_DIR) / "stages")) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string line;
        for (char c : bytes.str()) {
            if (c == '\r' || c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// The narrowest room a word of the maps has: itself and the blanks beside
// it, wherever it stands. 0 when no map carries it.
std::size_t mapRoom(const std::vector<std::string>& lines, const std::string& word) {
    std::size_t room = 0;
    for (const std::string& line : lines) {
        for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
            std::size_t first = at;
            while (first > 0 && line[first - 1] == ' ') --first;
            std::size_t end = at + word.size();
            while (end < line.size() && line[end] == ' ') ++end;
            room = room == 0 ? end - first : std::min(room, end - first);
        }
    }
    return room;
}

// A text the command line says (in UTF-8, to a terminal) rather than one
// the game's screen shows.
bool saidByCommandLine(const PoEntry& entry) {
    return std::all_of(entry.references.begin(), entry.references.end(), [](const std::string& reference) {
        return reference.rfind("src/platform/", 0) == 0 || reference.rfind("src/main.cpp", 0) == 0;
    });
}

// The characters of a UTF-8 text that code page 437 has no code for.
std::string missingFromScreen(const std::string& text) {
    std::string missing;
    std::string glyph;
    for (std::size_t i = 0; i < text.size(); ++i) {
        glyph += text[i];
        const bool last = i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80;
        if (!last) continue;
        const std::string shown = utf8ToCp437(glyph);
        const auto code = static_cast<unsigned char>(shown[0]);
        if (shown.size() != 1 || (shown == "?" && glyph != "?") || code < 32 || code == 127) missing += glyph;
        glyph.clear();
    }
    return missing;
}

std::size_t placeholders(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2)) ++count;
    return count;
}

// What is wrong with one entry, or "".
std::string faultOf(const PoEntry& entry, const std::vector<std::string>& lines) {
    if (entry.translation.empty()) return "not translated";
    if (placeholders(entry.translation) != placeholders(entry.french)) return "its {} are not the French text's";
    if (saidByCommandLine(entry)) return {};
    if (const std::string missing = missingFromScreen(entry.translation); !missing.empty())
        return "the screen has no " + missing;
    std::size_t room = utf8ToCp437(entry.french).size();
    if (entry.context == "map") room = mapRoom(lines, entry.french);
    else if (!entry.fits.empty())
        room = static_cast<std::size_t>(*std::min_element(entry.fits.begin(), entry.fits.end()));
    if (room == 0) return "no map carries it";
    const std::size_t length = utf8ToCp437(entry.translation).size();
    if (length > room) return std::to_string(length) + " characters where " + std::to_string(room) + " fit";
    return {};
}

TEST(Catalogues, EveryTranslationFitsWhereItsFrenchTextStands) {
    const std::vector<std::string> lines = stageLines();
    const std::vector<fs::path> files = catalogues();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::vector<PoEntry> entries = readPoFile(file.string());
        EXPECT_FALSE(entries.empty()) << file;
        for (const PoEntry& entry : entries) {
            const std::string fault = faultOf(entry, lines);
            EXPECT_EQ(fault, "") << file.filename().string() << ": \"" << entry.french << "\" -> \""
                                 << entry.translation << "\"";
        }
    }
}

}  // namespace
}  // namespace grilou::test
