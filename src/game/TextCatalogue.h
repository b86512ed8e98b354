// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of one language, looked up by the game's own French text. An
// empty catalogue is French: every text is shown as it is written. Texts
// are held in whatever encoding they were added in; the game's catalogue
// holds code page 437, as the screen shows them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace grilou {

// Marks a French text that a table holds, for the catalogue's extraction;
// it is translated where it is drawn.
constexpr std::string_view gameText(std::string_view french) { return french; }
// The same for a word drawn on a map, which has a context of its own:
// mapWord(kMapContext, "AUBERGE").
inline constexpr std::string_view kMapContext = "map";
constexpr std::string_view mapWord(std::string_view context, std::string_view french) {
    return context == kMapContext ? french : std::string_view();
}

// A text that is only ever spoken, never shown: it has no room to keep to.
constexpr std::string_view spokenText(std::string_view french) { return french; }

// The text with each "{}" in it replaced by the next of the values (a
// number, a name), in order.
std::string fillValues(std::string_view text, std::initializer_list<std::string_view> values);

class TextCatalogue {
public:
    // A context keeps apart two texts that are written alike in French but
    // stand in different places (a word on a map and the same word in a menu).
    void add(std::string_view french, std::string_view translation, std::string_view context = {});
    // The translation of the French text, or the text itself when the
    // catalogue has none.
    std::string_view look(std::string_view french, std::string_view context = {}) const;
    bool empty() const { return entries_.empty(); }

private:
    static std::string key(std::string_view french, std::string_view context);
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace grilou
