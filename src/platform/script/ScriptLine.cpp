// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptLine.h"

namespace grilou {

ScriptLineRead readScriptLine(std::istream& source, std::string& line) {
    line.clear();
    std::streambuf* bytes = source.rdbuf();
    if (!source.good() || !bytes) return ScriptLineRead::End;
    using Traits = std::istream::traits_type;
    // One byte beyond the bound may still be the CR of a CR LF line end.
    for (;;) {
        const auto next = bytes->sbumpc();
        if (Traits::eq_int_type(next, Traits::eof())) {
            source.setstate(std::ios::eofbit);
            if (line.empty()) return ScriptLineRead::End;
            break;
        }
        const char byte = Traits::to_char_type(next);
        if (byte == '\n') break;
        if (line.size() > kLongestScriptLine) return ScriptLineRead::TooLong;
        line += byte;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.size() > kLongestScriptLine ? ScriptLineRead::TooLong : ScriptLineRead::Line;
}

}  // namespace grilou
