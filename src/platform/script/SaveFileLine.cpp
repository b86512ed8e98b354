// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/SaveFileLine.h"

#include "console/Cp437.h"
#include "pause/SaveFiles.h"
#include "platform/script/ScriptReport.h"

namespace grilou {

namespace {

// Writes and reads the arguments of the `savefile` script line. Reading finds the name by
// searching for the opening quote from the right, decodes the quoted bytes, then checks the name
// and the size. The result holds either the file or the reason the line was refused.
constexpr std::string_view kExtension = ".grl";
constexpr std::size_t kLongestFileName = 255;
// The longest name the game's prompt takes.
constexpr std::size_t kLongestTypedName = 255;

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The bytes of a text between double quotes, written as quoteText writes
// them; nothing when it is written otherwise.
std::optional<std::string> unquote(std::string_view quoted) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string bytes;
    for (std::size_t at = 0; at < quoted.size(); ++at) {
        const auto byte = static_cast<unsigned char>(quoted[at]);
        if (byte == '\\') {
            // An escape takes four characters, such as \x41, and all of them must lie inside the
            // quotes.
            if (at + 3 >= quoted.size() || quoted[at + 1] != 'x') return std::nullopt;
            const int high = hexDigit(quoted[at + 2]), low = hexDigit(quoted[at + 3]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            // With the loop's own step this passes the whole escape; \x41 has added 4 * 16 + 1 =
            // 65.
            at += 3;
        } else if (byte < 32 || byte > 126 || byte == '"') {
            return std::nullopt;
        } else {
            bytes += static_cast<char>(byte);
        }
    }
    return bytes;
}

}  // namespace

bool savableFileName(std::string_view name) {
    // A name of the extension alone is refused too; the length limit counts the extension.
    if (name.size() > kLongestFileName || name.size() <= kExtension.size()) return false;
    if (name.substr(name.size() - kExtension.size()) != kExtension) return false;
    const std::string_view shown = name.substr(0, name.size() - kExtension.size());
    const std::string typed = utf8ToCp437(shown);
    // The name must survive the trip to CP437 and back unchanged, so one the conversion alters is
    // refused.
    return typed.size() <= kLongestTypedName && cp437TextToUtf8(typed) == shown && !refuseName(typed);
}

std::string saveFileLine(std::string_view name, std::string_view bytes) {
    return "savefile " + std::string(name) + " " + quoteText(std::string(bytes));
}

SaveFileParse parseSaveFileArguments(std::string_view arguments) {
    SaveFileParse parse;
    const auto end = arguments.find_last_not_of(" \t\f\v");
    arguments = arguments.substr(0, end == std::string_view::npos ? 0 : end + 1);
    // BYTES hold no bare double quote: theirs opens at the last one but one.
    const auto open = arguments.size() < 2 ? std::string_view::npos : arguments.rfind('"', arguments.size() - 2);
    // In `A.grl "\x41"` the quote opens at 6 and the name is the first 5 characters. An opening
    // below 2 leaves no room for a name and its blank.
    if (open == std::string_view::npos || open < 2 || arguments[open - 1] != ' ') {
        parse.fault = "savefile needs a NAME and its \"BYTES\"";
        return parse;
    }
    const std::string_view name = arguments.substr(0, open - 1);
    auto bytes = unquote(arguments.substr(open));
    // The bytes are tested first because the later branches dereference them. The size limit
    // applies to the decoded bytes, not to their longer escaped text.
    if (!bytes) parse.fault = "savefile needs its BYTES written as state writes texts";
    else if (!savableFileName(name)) parse.fault = "savefile needs a NAME.grl the game could save";
    else if (bytes->size() > kLargestCarriedSave)
        parse.fault = "savefile takes at most " + std::to_string(kLargestCarriedSave) + " bytes";
    else parse.file = SaveFileArguments{std::string(name), std::move(*bytes)};
    return parse;
}

}  // namespace grilou
