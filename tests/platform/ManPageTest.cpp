// SPDX-License-Identifier: GPL-3.0-or-later
// The man page describes every option of the table, in the table's order,
// each item beginning with the words the table gives it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/OptionTable.h"

namespace grilou {
namespace {

std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(from, at);
        result.append(text.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos) return result;
        result.append(to);
        at = found + from.size();
    }
}

// A macro's arguments: words, or "quoted" with their blanks.
std::vector<std::string> macroArguments(std::string_view rest) {
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while ((at = rest.find_first_not_of(' ', at)) != std::string_view::npos) {
        const bool quoted = rest[at] == '"';
        const std::size_t start = quoted ? at + 1 : at;
        std::size_t end = rest.find(quoted ? '"' : ' ', start);
        if (end == std::string_view::npos) end = rest.size();
        arguments.emplace_back(rest.substr(start, end - start));
        at = end + 1;
    }
    return arguments;
}

// A line of the page's source as it reads once formatted: the font macros'
// arguments joined (.B and .I with blanks, those that alternate fonts without),
// dashes plain, font changes gone.
std::string formatted(std::string_view line) {
    std::string text(line);
    if (line.size() > 1 && line[0] == '.') {
        const std::size_t blank = line.find(' ');
        const std::string_view macro = line.substr(1, blank == std::string_view::npos ? line.size() : blank - 1);
        const auto arguments =
            macroArguments(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1));
        const std::string between = macro.size() == 1 ? " " : "";
        text.clear();
        for (const std::string& argument : arguments) {
            if (!text.empty()) text += between;
            text += argument;
        }
    }
    for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP", "\\&"}) text = replaced(text, font, "");
    return replaced(text, "\\-", "-");
}

struct Item {
    std::string tag;
    std::string text;
};

// The .TP items of a section, as they read.
std::vector<Item> itemsOf(const std::string& section) {
    std::ifstream page(GRILOU_MAN_PAGE);
    std::vector<Item> items;
    bool inside = false;
    bool tagNext = false;
    Item* item = nullptr;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind(".SH ", 0) == 0) inside = line == ".SH " + section;
        if (!inside) continue;
        if (tagNext) {
            items.push_back({formatted(line), ""});
            item = &items.back();
            tagNext = false;
        } else if (line.rfind(".TP", 0) == 0) {
            tagNext = true;
        } else if (line.rfind(".PP", 0) == 0 || line.rfind(".SS", 0) == 0 || line.rfind(".SH", 0) == 0) {
            item = nullptr;
        } else if (item) {
            if (!item->text.empty()) item->text += ' ';
            item->text += formatted(line);
        }
    }
    return items;
}

TEST(ManPage, describesEveryOptionInTheTablesOrder) {
    const std::vector<Item> items = itemsOf("OPTIONS");
    ASSERT_FALSE(items.empty()) << "no OPTIONS items in " << GRILOU_MAN_PAGE;
    auto next = items.begin();
    for (const OptionRow& row : optionTable()) {
        const std::string shown = optionShown(row);
        const auto found = std::find_if(next, items.end(), [&](const Item& item) { return item.tag == shown; });
        if (found == items.end()) {
            ADD_FAILURE() << "no item \"" << shown << "\" in the man page's OPTIONS, after the option before it";
            continue;
        }
        EXPECT_EQ(found->text.rfind(row.man, 0), 0u)
            << shown << ": the man page says \"" << found->text.substr(0, row.man.size()) << "\", the table \""
            << row.man << "\"";
        next = found + 1;
    }
}

}  // namespace
}  // namespace grilou
