// SPDX-License-Identifier: GPL-3.0-or-later
#include "pause/SavedGameFile.h"

#include <algorithm>
#include <cmath>

#include "console/InputParse.h"
#include "console/NumberForm.h"

namespace grilou {

namespace {

enum Field { kRow, kCol, kStage, kAttack, kDefense, kMoney, kLevel, kPotions, kEthers, kFirstFlag };

float flagField(const std::string& flag) { return owned(flag) ? 1.0f : 0.0f; }

void takeFlag(float field, std::string& flag) {
    if (field == 1) flag = "true";
}

bool isLineEnd(char ch) { return ch == '\r' || ch == '\n'; }
bool endsWord(char ch) { return isBlank(ch) || isLineEnd(ch) || ch == ','; }

// A row or column is rounded as the cursor move rounds it (halves to even).
bool roundsInto(float value, int low, int high) {
    if (!std::isfinite(value)) return false;
    float whole = std::nearbyint(value);
    return whole >= static_cast<float>(low) && whole <= static_cast<float>(high);
}

// Walks the text one number at a time.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    std::optional<float> next() {
        while (pos_ < text_.size() && (isBlank(text_[pos_]) || isLineEnd(text_[pos_]))) ++pos_;
        if (pos_ == text_.size()) return std::nullopt;
        std::size_t start = pos_;
        while (pos_ < text_.size() && !endsWord(text_[pos_])) ++pos_;
        std::string_view word = text_.substr(start, pos_ - start);
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
        return parseNumberWord(word);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

SavedGame savedGameFrom(const GameState& state) {
    return SavedGame{{state.heroRow, state.heroCol, state.stage, state.attack, state.defense, state.money, state.level,
                      state.potions, state.ethers, flagField(state.firstWeaponOwned), flagField(state.bowOwned),
                      flagField(state.swordOwned), flagField(state.fireMagicOwned)}};
}

void applySavedGame(const SavedGame& saved, GameState& state) {
    const auto& f = saved.fields;
    state.heroRow = f[kRow];
    state.heroCol = f[kCol];
    state.stage = f[kStage];
    state.attack = f[kAttack];
    state.defense = f[kDefense];
    state.money = f[kMoney];
    state.level = f[kLevel];
    state.potions = f[kPotions];
    state.ethers = f[kEthers];
    takeFlag(f[kFirstFlag], state.firstWeaponOwned);
    takeFlag(f[kFirstFlag + 1], state.bowOwned);
    takeFlag(f[kFirstFlag + 2], state.swordOwned);
    takeFlag(f[kFirstFlag + 3], state.fireMagicOwned);
}

std::string formatSavedGame(const SavedGame& saved) {
    std::string line;
    for (float value : saved.fields) line += exactNumberText(value) + " ";
    return line + "\r\n";
}

std::optional<SavedGame> parseSavedGame(std::string_view text, bool cutShort) {
    // A text file ends at its end-of-file mark, as the stage files do.
    if (auto mark = text.find(kEndOfFileMark); mark != std::string_view::npos) {
        text = text.substr(0, mark);
    } else if (cutShort) {
        auto lastEnd = std::find_if(text.rbegin(), text.rend(), endsWord);
        text = text.substr(0, static_cast<std::size_t>(text.rend() - lastEnd));
    }
    SavedGame saved;
    NumberReader reader(text);
    for (float& field : saved.fields) {
        auto value = reader.next();
        if (!value || !std::isfinite(*value)) return std::nullopt;
        field = *value;
    }
    // Every map is walled in: the hero never stands on the last row (its line
    // end would scroll the screen) nor in the first or last column (a
    // sideways step would leave the screen).
    if (!roundsInto(saved.fields[kRow], 1, 23) || !roundsInto(saved.fields[kCol], 2, 79)) return std::nullopt;
    return saved;
}

}  // namespace grilou
