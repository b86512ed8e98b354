// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/ScriptHeader.h"

#include "platform/record/RecordingLines.h"
#include "platform/script/ScriptLine.h"

namespace grilou {

namespace {

// The first line as it came, its line end included, and never more of it
// than a script line may hold: the script host finds a longer one too long.
std::string firstLine(std::istream& script) {
    std::string line;
    std::streambuf* bytes = script.rdbuf();
    using Traits = std::istream::traits_type;
    while (bytes && line.size() <= kLongestScriptLine + 1) {
        const auto next = bytes->sbumpc();
        if (Traits::eq_int_type(next, Traits::eof())) break;
        line += Traits::to_char_type(next);
        if (line.back() == '\n') break;
    }
    return line;
}

}  // namespace

ScriptHeader::Rejoined::Rejoined(std::string head, std::streambuf* rest) : head_(std::move(head)), rest_(rest) {
    setg(head_.data(), head_.data(), head_.data() + head_.size());
}

ScriptHeader::ScriptHeader(std::istream& script) : ScriptHeader(firstLine(script), script.rdbuf()) {}

ScriptHeader::ScriptHeader(const std::string& head, std::streambuf* rest)
    : clock_(clockOfHeader(head)), buffer_(head, rest), script_(&buffer_) {}

}  // namespace grilou
