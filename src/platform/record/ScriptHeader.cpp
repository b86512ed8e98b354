// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/ScriptHeader.h"

#include "platform/record/RecordingLines.h"

namespace grilou {

namespace {

std::string firstLine(std::istream& script) {
    std::string line;
    if (!std::getline(script, line)) return "";
    return script.eof() ? line : line + '\n';
}

}  // namespace

ScriptHeader::Rejoined::Rejoined(std::string head, std::streambuf* rest) : head_(std::move(head)), rest_(rest) {
    setg(head_.data(), head_.data(), head_.data() + head_.size());
}

ScriptHeader::ScriptHeader(std::istream& script) : ScriptHeader(firstLine(script), script.rdbuf()) {}

ScriptHeader::ScriptHeader(const std::string& head, std::streambuf* rest)
    : clock_(clockOfHeader(head)), buffer_(head, rest), script_(&buffer_) {}

}  // namespace grilou
