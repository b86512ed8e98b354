// SPDX-License-Identifier: GPL-3.0-or-later
// The game's screens with a catalogue: a talk takes as long in another
// language as in French, a shorter text covers every cell the French one
// covers, and the words of a map keep to their own cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Cp437.h"
#include "support/GameFixture.h"
#include "support/TestText.h"

namespace grilou::test {
namespace {

TextCatalogue catalogueOf(const std::vector<std::vector<std::string>>& entries) {
    TextCatalogue texts;
    for (const auto& entry : entries)
        texts.add(utf8ToCp437(entry[0]), utf8ToCp437(entry[1]), entry.size() > 2 ? entry[2] : "");
    return texts;
}

// The mother's first line, "FAIS ATTENTION", is 14 characters: typed in 14
// steps of two clock ticks whatever its translation, so that a talk, and the
// game after it, keeps its time in every language.
TEST(TranslatedScreens, ATalkTakesTheFrenchLinesTime) {
    struct Case {
        const char* english;
        const char* afterThirteenSteps;  // at 1.35 s, one step before the end
    };
    const Case cases[] = {
        {"FAIS ATTENTION", "FAIS ATTENTIO"},       // French itself
        {"BE CAREFUL", "BE CAREFU"},               // shorter: some steps type nothing
        {"WATCH OUT, MY BOY", "WATCH OUT, MY B"},  // longer: some steps type two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        GameFixture data;
        data.stage(1, walledRoom(14, 40, {{1, 4, "☺"}}));
        data.useTexts(catalogueOf({{"FAIS ATTENTION", c.english}}));
        const auto run = data.run("key up\nwait 1.35\nscreen\nwait 0.25\nscreen\n");
        EXPECT_EQ(trimRight(run.row(19, 0)), c.afterThirteenSteps);
        EXPECT_EQ(trimRight(run.row(19, 1)), c.english);
    }
}

TEST(TranslatedScreens, AShorterTextCoversTheFrenchTextsCells) {
    GameFixture data;
    std::string trees;
    for (int k = 0; k < 40; ++k) trees += "♣";
    data.stage(1, std::vector<std::string>(24, trees));
    data.useTexts(catalogueOf({{"SAUVEGARDER UNE PARTIE", "SAVE A GAME"}, {"CHARGER UNE PARTIE", "LOAD IT"}}));
    // The pause menu draws over the map without clearing it first: the French
    // entries take columns 2 to 23 and 2 to 19.
    const auto run = data.run("wait 0.5\nkey enter\nwait 0.5\nscreen\n");
    EXPECT_EQ(run.row(19).substr(0, 28), "►SAVE A GAME" + std::string(11, ' ') + "♣");
    EXPECT_EQ(run.row(20).substr(0, 24), "♣LOAD IT" + std::string(11, ' ') + "♣");
}

TEST(TranslatedScreens, MapWordsKeepToTheirCells) {
    struct Case {
        const char* stageLine;
        const char* drawn;
    };
    const Case cases[] = {
        {"█ ARMES ██AUBERGE█", "█WEAPONS██  INN  █"},  // a word and its blanks are its cells
        {"~ VILLAGE BANANA ~", "~ BANANA VILLAGE ~"},  // the longer word is the one drawn
        {"▄BANANA▄", "▄BANANA▄"},                      // a word the catalogue leaves as it is
        {"█ } ARC █", "█ }GOLDE█"},                    // too long for its cells: cut there
        {"ARCHES", "ARCHES"},                          // a word inside a longer one stays
    };
    GameFixture data;
    std::vector<std::string> lines = {"", ""};  // the hero stands in row 2
    for (const Case& c : cases) lines.emplace_back(c.stageLine);
    data.stage(1, lines);
    data.useTexts(catalogueOf({{"ARMES", "WEAPONS", "map"},
                               {"AUBERGE", "INN", "map"},
                               {"VILLAGE BANANA", "BANANA VILLAGE", "map"},
                               {"ARC", "GOLDEN BOW", "map"},
                               {"ARMES", "ARMS"}}));
    const auto run = data.run("screen\n");
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(trimRight(run.row(static_cast<int>(k) + 3)), cases[k].drawn) << cases[k].stageLine;
}

}  // namespace
}  // namespace grilou::test
