// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/SettingsFile.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>

#include "console/OutsideText.h"
#include "platform/settings/SettingsTable.h"
#include "platform/settings/SettingsValue.h"

namespace grilou {

namespace {

// What the reader callbacks share: the text handed out line by line, the
// line each piece came from, and what has been read.
struct Reading {
    // Name, content and messages are kept as references, so all three must outlive the reading.
    Reading(const std::string& name, const std::string& content, const Messages& said)
        : fileName(name), text(content), messages(said) {}

    const std::string& fileName;
    const std::string& text;
    const Messages& messages;
    // Offset of the first byte not yet handed to inih.
    std::size_t at = 0;
    int line = 0;  // the file's line being read, from 1
    SettingsRead result;
    // 0 while no line has been refused, which is why real line numbers start at 1.
    int errorLine = 0;
    // Unknown keys already announced, so that a repeated one gives a single notice.
    std::set<std::string> unknown;

    // Keeps only the first refusal. `line` must already be set, since it goes into the message and
    // marks the error as present.
    void fail(const std::string& why) {
        if (errorLine != 0) return;
        errorLine = line;
        result.error = outsideText(fileName) + ":" + std::to_string(line) + ": " + why;
    }
};

// Hands inih one line at a time, as fgets would.
char* nextLine(char* buffer, int size, void* stream) {
    auto& reading = *static_cast<Reading*>(stream);
    // A buffer under two bytes has no room for a character and its closing null.
    if (reading.at >= reading.text.size() || size < 2) return nullptr;
    std::size_t end = reading.text.find('\n', reading.at);
    end = end == std::string::npos ? reading.text.size() : end + 1;
    // A line longer than the buffer would come out in pieces, each counted as a line below.
    // readSettings refuses lines over kLongestSettingsLine before parsing, as the line numbers
    // depend on whole lines.
    const std::size_t length = std::min(end - reading.at, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, reading.text.data() + reading.at, length);
    buffer[length] = '\0';
    reading.at += length;
    ++reading.line;
    return buffer;
}

std::optional<bool> switchValue(std::string value) {
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (value == "true" || value == "yes" || value == "on" || value == "1") return true;
    if (value == "false" || value == "no" || value == "off" || value == "0") return false;
    return std::nullopt;
}

// A leading "~/" is the home folder, as the shell would read it.
std::string expandHome(const std::string& value) {
    // With HOME at /home/me, "~/maps" becomes "/home/me/maps": substr(1) drops the tilde and keeps
    // the slash. A lone "~" stays as written.
    const char* home = std::getenv("HOME");
    if (value.rfind("~/", 0) != 0 || !home || *home == '\0') return value;
    return std::string(home) + value.substr(1);
}

// An option's setting: checked as the command line checks it, so that a bad
// value is refused at its own line.
void takeOption(Reading& reading, const SettingRow& row, const std::string& value, bool quoted) {
    std::string argument;
    if (std::holds_alternative<bool CommandLine::*>(row.target)) {
        const auto on = switchValue(value);
        if (!on)
            return reading.fail(
                reading.messages.said("{} demande true ou false, pas \"{}\"", {row.key, outsideText(value)}));
        if (!*on) {
            // Off undoes an earlier line's on: the later line for a key stands.
            std::erase(reading.result.arguments, std::string(row.option));
            return;
        }
        argument = std::string(row.option);
    } else {
        // Quoting a value keeps a leading "~/" literal. Joining with an equals sign keeps the
        // value in one argument, even if it holds blanks or starts with a dash.
        argument = std::string(row.option) + "=" + (quoted ? value : expandHome(value));
    }
    if (argument.empty()) return;
    // A trial parse of this one option, whose parsed result is dropped. Only the argument text is
    // kept, for loadSettings to parse again with the rest.
    std::string program = "grilou";
    char* arguments[] = {program.data(), argument.data(), nullptr};
    const ParsedCommandLine parsed = parseCommandLine(2, arguments, reading.messages);
    if (!parsed.error.empty()) return reading.fail(parsed.error);
    reading.result.arguments.push_back(argument);
}

const SettingRow* findRow(std::span<const SettingRow> rows, std::string_view key) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const SettingRow& row) { return row.key == key; });
    return found == rows.end() ? nullptr : &*found;
}

// Called by inih for each name and value; a return of 0 marks the line as an error, anything else
// accepts it.
int onSetting(void* user, const char* section, const char* name, const char* rawValue) {
    auto& reading = *static_cast<Reading*>(user);
    if (reading.errorLine != 0) return 1;  // only the first bad line counts
    const bool keyMap = section == kKeyMapSection;
    // inih gives an empty section name until the first header. A name under any section other than
    // the key map's finds no row and is treated as unknown.
    const SettingRow* row = *section == '\0' ? findRow(optionSettings(), name)
                            : keyMap         ? findRow(keyMapSettings(), name)
                                             : nullptr;
    if (!row) {
        std::string key;
        if (*section != '\0') key.append("[").append(section).append("] ");
        key += name;
        if (reading.unknown.insert(key).second)
            reading.result.notices.push_back(outsideText(reading.fileName) + ":" + std::to_string(reading.line) + ": " +
                                             reading.messages.said("réglage inconnu {}, ignoré", {outsideText(key)}));
        // Accepted as far as inih is concerned, so an unknown key never stops the reading.
        return 1;
    }
    const auto read = readSettingValue(rawValue ? rawValue : "");
    if (!read) {
        reading.fail(std::string(row->key) + ": " +
                     reading.messages.said("une valeur entre guillemets finit par un guillemet et écrit "
                                           "\\xNN pour chaque \" ou \\ qu'elle contient"));
        return 0;
    }
    const std::string& value = read->text;
    if (keyMap) {
        std::string error;
        // An empty list reaches assign too, and leaves the game key with no keys of its own. An
        // empty option value, by contrast, adds no argument and leaves an earlier line's in place.
        if (!reading.result.keys.assign(*std::get<const std::string*>(row->target), value, error, reading.messages))
            reading.fail(std::string(row->key) + ": " + error);
    } else if (!value.empty()) {
        takeOption(reading, *row, value, read->quoted);
    }
    return reading.errorLine == 0 ? 1 : 0;
}

// The first line longer than inih reads whole, or 0.
int firstLongLine(const std::string& text) {
    int line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::size_t length = end - at;
        // The CR of a CR LF line end is not counted, so the bound is the same for both kinds of
        // line end.
        if (length > 0 && text[end - 1] == '\r') --length;
        if (length > kLongestSettingsLine) return line;
        at = end + 1;
    }
    return 0;
}

}  // namespace

SettingsRead readSettings(const std::string& fileName, const std::string& text, const Messages& messages) {
    Reading reading(fileName, text, messages);
    if (const int line = firstLongLine(text)) {
        // No line has been handed out yet, so the number that fail reports is set by hand.
        reading.line = line;
        reading.fail(messages.said("plus long que {} caractères", {std::to_string(kLongestSettingsLine)}));
        return std::move(reading.result);
    }
    const int status = ::ini_parse_stream(nextLine, &reading, onSetting, &reading);
    if (status > 0 && (reading.errorLine == 0 || status < reading.errorLine)) {
        reading.result.error.clear();
        // Must go back to 0, or fail would keep the later error and ignore this one.
        reading.errorLine = 0;
        reading.line = status;
        reading.fail(messages.said("pas un réglage : écrivez CLÉ = VALEUR, une [section] ou un # commentaire"));
    }
    // The result is a member of a local, which a plain return would copy rather than move.
    return std::move(reading.result);
}

}  // namespace grilou
