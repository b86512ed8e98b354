// SPDX-License-Identifier: GPL-3.0-or-later
// The golden bow offer and the villagers' talks, for money the test chooses.

#include <gtest/gtest.h>

#include "host/Keys.h"
#include "village/VillageVisit.h"

namespace grilou::test {
namespace {

// Plays scripted visits to the villagers, with a chosen starting state and a fixed list of keys,
// and checks what was shown and what remains in the game state. visitUp takes the letter to visit,
// a function that prepares the state and the keys; its result holds the screens seen at each key,
// the last screen and the final state. The key lists must fit exactly: a missing key throws
// OutOfKeys, a spare one shows up in keysLeft.
const auto kYes = talkKeys(1) + chooseKeys(1);
const auto kNo = talkKeys(1) + chooseKeys(2) + talkKeys(1);

TEST(GoldenBow, MoneyDecidesTheSale) {
    struct Case {
        float money;
        std::string ownedBefore;
        std::vector<std::string> keys;
        float moneyAfter;
        std::string ownedAfter;
        bool refusal;
    };
    // The bow costs 200: 350 leaves 150, exactly 200 is enough, and 199 is refused with the money
    // untouched. The refusal takes one more key, hence the added "x". The last case shows that an
    // owned bow does not stop a second payment.
    const std::vector<Case> cases = {
        {200, "false", kYes, 0, "true", false},
        {350, "false", kYes, 150, "true", false},
        {199, "false", kYes + std::vector<std::string>{"x"}, 199, "false", true},
        {200, "false", kNo, 200, "false", false},
        {200, "true", kYes, 0, "true", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " DH, keys " << c.keys.size());
        auto visit = visitUp(
            "B",
            [&](GameState& s) {
                s.money = c.money;
                s.bowOwned = c.ownedBefore;
            },
            c.keys);
        // Proves that the visit used up the whole script, including the extra key of the refusal.
        EXPECT_EQ(visit.keysLeft, 0u);
        EXPECT_EQ(visit.state.money, c.moneyAfter);
        EXPECT_EQ(visit.state.bowOwned, c.ownedAfter);
        EXPECT_EQ(visit.shown("PAS ASSEZ DE SOUS", 16, 2, 1), c.refusal);
        // The offer's money line goes with the rest of the panel.
        for (int row = 15; row <= 22; ++row) EXPECT_EQ(rowText(visit.screen, row), std::string(80, ' ')) << row;
        EXPECT_EQ(visit.screen.textCell(2, 4).code, 2);
        EXPECT_EQ(visit.screen.textCell(3, 4).code, ' ');
        // heroRow reads 3 while the hero's glyph is on screen row 2, so the two numbers are not
        // interchangeable.
        EXPECT_EQ(visit.state.heroRow, 3);
    }
}

TEST(GoldenBow, Offer) {
    auto visit = visitUp(
        "B", [](GameState& s) { s.money = 350; }, kYes);
    // Index 3 is the fourth recorded screen; at() throws if the visit took fewer keys.
    const ScreenModel& offer = visit.atKey.at(3);  // the Enter that takes "OUI"
    EXPECT_EQ(rowText(offer, 15, 1, 12), "ARGENT 350  ");
    // One hexadecimal digit per cell: the six letters of the label are in colour 15, the blank and
    // the amount after it in colour 2.
    EXPECT_EQ(rowColors(offer, 15, 1, 11), "ffffff22222");
    EXPECT_EQ(rowText(offer, 16, 1, 40), std::string(40, ' '));
    EXPECT_EQ(rowText(offer, 17), rule(40) + std::string(40, ' '));
    EXPECT_EQ(rowText(offer, 18, 1, 5), "►OUI ");
    EXPECT_EQ(rowText(offer, 19, 1, 5), " NON ");
    EXPECT_EQ(rowColors(offer, 18, 1, 4), "cfff");
    EXPECT_EQ(rowText(offer, 22), rule(40) + std::string(40, ' '));
}

TEST(GoldenBow, NoBringsTheMerchantsSigh) {
    auto visit = visitUp(
        "B", [](GameState& s) { s.money = 200; }, kNo);
    // These lines belong to the additional box that the final talkKeys(1) of kNo is there to
    // answer.
    EXPECT_TRUE(visit.shown("OH!:", 18, 1, 15));
    EXPECT_TRUE(visit.shown("MAIS CET ARC EST", 19, 1, 2));
    EXPECT_TRUE(visit.shown("DORE! ", 20, 1, 2));
    EXPECT_TRUE(visit.shown("DORE!!", 21, 1, 10));
}

TEST(GoldenBow, EscAtTheMenuEndsTheProgram) {
    // Esc stands where kYes and kNo make their choice.
    auto visit = visitUp(
        "B", [](GameState& s) { s.money = 200; }, talkKeys(1) + std::vector<std::string>{keys::kEsc});
    EXPECT_EQ(visit.end, EndReason::Menu);
    EXPECT_EQ(visit.state.bowOwned, "");
}

TEST(VillageTalks, EachLetterTalksAndTheHeroStays) {
    struct Case {
        std::string letter;
        int boxes;
        std::vector<std::pair<std::string, int>> lines;  // text and row, as the last Enter of its box reads it
    };
    const std::vector<Case> cases = {
        {"P", 1, {{"VILLAGEOIS:", 18}, {"QUE FAIS TU DANS", 19}, {"MA CHAMBRE", 20}, {"P'TIT!", 21}}},
        {"X",
         2,
         {{"BONJOUR!", 19}, {"CA", 20}, {"VA?", 21}, {"GRILOU:", 18}, {"OUI", 19}, {"CA VA", 20}, {"TRES BIEN!", 21}}},
        {"C", 1, {{"BONJOUR!", 19}, {"J'ESPERE QUE LE VILLAGE BANANA", 20}, {"TE PLAIT!", 21}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        auto visit = visitUp(
            c.letter, [](GameState&) {}, talkKeys(c.boxes));
        EXPECT_EQ(visit.keysLeft, 0u);
        for (const auto& [text, row] : c.lines) {
            bool seen = false;
            // Searches all recorded screens, since boxes reuse rows: for "X", row 19 holds
            // "BONJOUR!" in one box and "OUI" in the other. The order of the boxes is not checked.
            for (const auto& screen : visit.atKey)
                seen = seen || rowText(screen, row, 1, static_cast<int>(text.size())) == text;
            EXPECT_TRUE(seen) << text;
        }
        EXPECT_EQ(visit.screen.textCell(2, 4).code, 2);
        EXPECT_EQ(visit.screen.textCell(3, 4).code, ' ');
        EXPECT_EQ(visit.screen.textCell(1, 4).code, static_cast<std::uint8_t>(c.letter[0]));
        EXPECT_EQ(visit.state.heroRow, 3);
        // One Enter fewer leaves the game waiting inside the talk.
        auto keys = talkKeys(c.boxes);
        // Together with keysLeft being 0 above, this pins the exact number of keys the talk needs.
        keys.pop_back();
        EXPECT_THROW(visitUp(
                         c.letter, [](GameState&) {}, keys),
                     OutOfKeys);
    }
}

}  // namespace
}  // namespace grilou::test
