// SPDX-License-Identifier: GPL-3.0-or-later
// The inn, for money and values the test chooses.

#include <gtest/gtest.h>

#include <limits>

#include "host/Keys.h"
#include "village/VillageVisit.h"

namespace grilou::test {
namespace {

// Plays whole visits to the letter "T" through visitUp and checks the money, the doubled values
// and the screen left behind. A test sets the state in a lambda, hands over the full list of keys
// and reads the returned Visit: the final state and screen, and the screens kept at the keys. The
// key lists follow the order of the visit: three talk boxes, the OUI/NON menu and, after NON, one
// more box. That makes ten keys in kYes and fourteen in kNo; a keysLeft of 0 shows that they were
// all read.
const auto kYes = talkKeys(3) + chooseKeys(1);
const auto kNo = talkKeys(3) + chooseKeys(2) + talkKeys(1);

// The hero is back in his own cell and the cell below him is blank.
void expectHeroInPlace(const Visit& visit) {
    EXPECT_EQ(rowText(visit.screen, 2, 1, 10), "█  ☻     █");
    EXPECT_EQ(visit.screen.textCell(3, 4).code, ' ');
    EXPECT_EQ(visit.cursorRow, 2);
    EXPECT_EQ(visit.cursorCol, 4);
    // The state stores the cell behind the hero, so its row is one more than the cursor's.
    EXPECT_EQ(visit.state.heroRow, 3);
}

TEST(Inn, MoneyDecidesTheNight) {
    struct Case {
        float money;
        bool night;
        float moneyAfter;
    };
    // 100 is just enough and 99 is one short; 150 shows that the night takes 100 and not the whole
    // purse.
    for (Case c : {Case{100, true, 0}, Case{150, true, 50}, Case{99, false, 99}}) {
        SCOPED_TRACE(c.money);
        // The refusal stays until one more key is read, so only the case without a night gets the
        // "x".
        auto keys = c.night ? kYes : kYes + std::vector<std::string>{"x"};
        auto visit = visitUp(
            "T",
            [&](GameState& s) {
                s.money = c.money;
                s.potions = 2;
                s.ethers = 1;
            },
            keys);
        EXPECT_EQ(visit.keysLeft, 0u);
        EXPECT_EQ(visit.state.money, c.moneyAfter);
        // visitUp starts the hero with attack 1 and defense 5, so a night gives 2 and 10.
        EXPECT_EQ(visit.state.attack, c.night ? 2 : 1);
        EXPECT_EQ(visit.state.defense, c.night ? 10 : 5);
        EXPECT_EQ(visit.state.potions, c.night ? 4 : 2);
        EXPECT_EQ(visit.state.ethers, c.night ? 2 : 1);
        EXPECT_EQ(visit.shown("PAS ASSEZ DE SOUS", 23, 1, 1), !c.night);
        // Nothing of the panel or the refusal is left, the lower rule's end included.
        for (int row = 15; row <= 23; ++row) EXPECT_EQ(rowText(visit.screen, row), std::string(80, ' ')) << row;
        expectHeroInPlace(visit);
    }
}

TEST(Inn, PanelAndMenu) {
    auto visit = visitUp(
        "T", [](GameState& s) { s.money = 250; }, kYes);
    // The Enter that takes "OUI" is read over the panel.
    const ScreenModel& panel = visit.atKey.at(9);
    EXPECT_EQ(rowText(panel, 16).substr(0, 13), "  ARGENT 250 ");
    EXPECT_EQ(rowColors(panel, 16).substr(2, 11), "ffffff22222");
    EXPECT_EQ(rowText(panel, 17), rule(40) + std::string(40, ' '));
    // The mark takes three bytes in UTF-8, so these six bytes are only four columns.
    EXPECT_EQ(rowText(panel, 18).substr(0, 6), "►OUI");
    EXPECT_EQ(rowText(panel, 19).substr(0, 4), " NON");
    EXPECT_EQ(rowColors(panel, 18).substr(0, 4), "cfff");
    EXPECT_EQ(rowText(panel, 22).substr(0, 9), std::string(9, ' '));
    // The lower rule fills columns 10 to 49, which is 40 cells; the checks take both ends and the
    // blank after it.
    EXPECT_EQ(panel.textCell(22, 10).code, 0xC4);
    EXPECT_EQ(panel.textCell(22, 49).code, 0xC4);
    EXPECT_EQ(panel.textCell(22, 50).code, ' ');
}

TEST(Inn, NoChangesNothingAndTalksOnce) {
    auto visit = visitUp(
        "T",
        [](GameState& s) {
            s.money = 100;
            s.ethers = 3;
        },
        kNo);
    EXPECT_EQ(visit.keysLeft, 0u);
    EXPECT_EQ(visit.state.money, 100);
    EXPECT_EQ(visit.state.attack, 1);
    EXPECT_EQ(visit.state.defense, 5);
    EXPECT_EQ(visit.state.ethers, 3);
    EXPECT_TRUE(visit.shown("MAIS C'EST", 19, 1, 2));
    EXPECT_TRUE(visit.shown("SEULEMENT AVEC", 20, 1, 2));
    EXPECT_TRUE(visit.shown("100 DH!", 21, 1, 10));
    EXPECT_FALSE(visit.shown("PAS ASSEZ DE SOUS", 23, 1, 1));
    for (int row = 15; row <= 23; ++row) EXPECT_EQ(rowText(visit.screen, row), std::string(80, ' ')) << row;
    expectHeroInPlace(visit);
}

TEST(Inn, NightsDoubleTheValues) {
    auto first = visitUp(
        "T",
        [](GameState& s) {
            s.money = 200;
            s.potions = 0;
            s.ethers = 3;
        },
        kYes);
    EXPECT_EQ(first.state.attack, 2);
    EXPECT_EQ(first.state.defense, 10);
    EXPECT_EQ(first.state.potions, 0);
    EXPECT_EQ(first.state.ethers, 6);
    // The second visit starts from the whole state the first one left: money goes 200, 100, 0 and
    // attack 1, 2, 4.
    auto second = visitUp(
        "T", [&](GameState& s) { s = first.state; }, kYes);
    EXPECT_EQ(second.state.attack, 4);
    EXPECT_EQ(second.state.defense, 20);
    EXPECT_EQ(second.state.potions, 0);
    EXPECT_EQ(second.state.ethers, 12);
    EXPECT_EQ(second.state.money, 0);
}

TEST(Inn, DoublingStopsAtTheLargestNumber) {
    constexpr float kMax = std::numeric_limits<float>::max();
    auto visit = visitUp(
        "T",
        [](GameState& s) {
            s.money = 100;
            s.attack = kMax;
            // Twice this is about 1.33 times the largest float and would overflow to infinity
            // without the cap. The potions double to 2e38, still below the limit of about 3.4e38,
            // and must not be capped.
            s.defense = kMax / 1.5f;
            s.potions = 1e38f;
        },
        kYes);
    EXPECT_EQ(visit.state.attack, kMax);
    EXPECT_EQ(visit.state.defense, kMax);
    EXPECT_EQ(visit.state.potions, 2e38f);
}

TEST(Inn, EscAtTheMenuEndsTheProgram) {
    auto visit = visitUp(
        "T", [](GameState& s) { s.money = 100; }, talkKeys(3) + std::vector<std::string>{keys::kEsc});
    EXPECT_EQ(visit.end, EndReason::Menu);
    EXPECT_EQ(visit.state.money, 100);
}

}  // namespace
}  // namespace grilou::test
