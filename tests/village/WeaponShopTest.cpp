// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon shop, for money the test chooses.

#include <gtest/gtest.h>

#include "host/Keys.h"
#include "village/VillageVisit.h"

namespace grilou::test {
namespace {

// Plays visits to the letter "R" and checks what each purchase does to the money, the goods and
// the list on screen. The item numbers are their 1-based places in the menu, which chooseKeys
// turns into down presses and an Enter. shopKeys strings the talk, the choices and the closing
// "BYE" together, and visitUp plays them in one go. The talk takes keys 0 to 2, so atKey.at(3) is
// the screen at the first key of the menu, and later indexes are counted from there.
enum Item { Potion = 1, Magic = 2, Ether = 3, Sword = 4, Bye = 5 };
const std::vector<std::string> kAnyKey{"x"};

// The talk, then each choice in turn (a refused one with the key that
// takes the refusal away), then "BYE".
std::vector<std::string> shopKeys(const std::vector<std::vector<std::string>>& choices) {
    // The mark is back on the first item after each choice, so every choice counts its downs from
    // the top: an ether is always down, down, Enter.
    auto keys = talkKeys(1);
    for (const auto& choice : choices) keys = keys + choice;
    return keys + chooseKeys(Bye);
}
std::vector<std::string> buy(Item item) { return chooseKeys(item); }
std::vector<std::string> refused(Item item) { return chooseKeys(item) + kAnyKey; }

int marksInColumn29(const ScreenModel& screen) {
    int marks = 0;
    // 0x10 is the code of "►" in code page 437; each comparison adds 0 or 1.
    for (int row = 1; row <= 25; ++row) marks += screen.textCell(row, 29).code == 0x10;
    return marks;
}

TEST(WeaponShop, MoneyDecidesEachPurchase) {
    struct Case {
        float money;
        std::vector<std::vector<std::string>> choices;
        float moneyAfter, potions, ethers;
        std::string magic, sword;
        bool refusal;
    };
    // The prices are 50, 300, 70 and 500; each item is tried with exactly its price and with one
    // less. Magic or a sword bought twice is paid for twice: 600 goes to 300 and then to 0. In the
    // long case two potions and three ethers cost 100 + 210, which leaves 690 of 1000.
    const std::vector<Case> cases = {
        {50, {buy(Potion), refused(Potion)}, 0, 1, 0, "", "false", true},
        {49, {refused(Potion)}, 49, 0, 0, "", "false", true},
        {300, {buy(Magic)}, 0, 0, 0, "true", "false", false},
        {600, {buy(Magic), buy(Magic)}, 0, 0, 0, "true", "false", false},
        {299, {refused(Magic)}, 299, 0, 0, "", "false", true},
        {70, {buy(Ether)}, 0, 0, 1, "", "false", false},
        {69, {refused(Ether)}, 69, 0, 0, "", "false", true},
        {500, {buy(Sword)}, 0, 0, 0, "", "true", false},
        {499, {refused(Sword)}, 499, 0, 0, "", "false", true},
        {1000, {buy(Sword), buy(Sword)}, 0, 0, 0, "", "true", false},
        {1000, {buy(Potion), buy(Potion), buy(Ether), buy(Ether), buy(Ether)}, 690, 2, 3, "", "false", false},
        {0, {}, 0, 0, 0, "", "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " DH, " << c.choices.size() << " choices");
        auto visit = visitUp(
            "R",
            [&](GameState& s) {
                s.money = c.money;
                // visitUp sets no value for the sword, so the case does, to have a known text to
                // compare with when none is bought.
                s.swordOwned = "false";
            },
            shopKeys(c.choices));
        EXPECT_EQ(visit.keysLeft, 0u);
        EXPECT_EQ(visit.state.money, c.moneyAfter);
        EXPECT_EQ(visit.state.potions, c.potions);
        EXPECT_EQ(visit.state.ethers, c.ethers);
        EXPECT_EQ(visit.state.fireMagicOwned, c.magic);
        EXPECT_EQ(visit.state.swordOwned, c.sword);
        // The text counts as shown if it stood there at any key, which is needed because the last
        // screen no longer has it.
        EXPECT_EQ(visit.shown("PAS ASSEZ DE SOUS", 7, 30, 12), c.refusal);
        // Leaving blanks columns 29 to 68 of rows 1 to 7, the top wall of the room included.
        for (int row = 1; row <= 7; ++row) EXPECT_EQ(rowText(visit.screen, row, 29, 40), std::string(40, ' '));
        EXPECT_EQ(visit.screen.textCell(2, 4).code, 2);
        EXPECT_EQ(visit.screen.textCell(3, 4).code, ' ');
        EXPECT_EQ(visit.state.heroRow, 3);
    }
}

TEST(WeaponShop, ListAndMoneyLine) {
    auto visit = visitUp(
        "R", [](GameState& s) { s.money = 1234; }, shopKeys({}));
    const ScreenModel& menu = visit.atKey.at(3);  // the first key the menu reads
    struct Line {
        std::string white, green;  // from column 30: in colour 15, then in colour 2
    };
    const Line lines[] = {{"POTION        ", "50  DH"},
                          {"MAGIE DE FEU  ", "300 DH"},
                          {"ETHER          ", "70 DH"},
                          {"EPEE           ", "500 DH"},
                          {"BYE", ""},
                          {"ARGENT", " 1234 "}};
    for (int row = 1; row <= 6; ++row) {
        const Line& line = lines[row - 1];
        // The texts are plain ASCII, so their sizes in bytes are also their widths in columns. The
        // item lines come to 14 + 6 or 15 + 5, 20 columns each.
        int width = static_cast<int>(line.white.size() + line.green.size());
        EXPECT_EQ(rowText(menu, row, 30, width + 1), line.white + line.green + " ") << row;
        std::string colors = std::string(line.white.size(), 'f') + std::string(line.green.size(), '2');
        EXPECT_EQ(rowColors(menu, row, 30, width), colors) << row;
    }
    EXPECT_EQ(rowText(menu, 1, 29, 1), "►");
    EXPECT_EQ(rowColors(menu, 1, 29, 1), "c");
    // The row of the refusal is empty until a purchase fails.
    EXPECT_EQ(rowText(menu, 7, 29, 40), std::string(40, ' '));
}

TEST(WeaponShop, MoneyLineLeavesNoOldDigit) {
    auto visit = visitUp(
        "R", [](GameState& s) { s.money = 100; }, shopKeys({buy(Potion)}));
    // Key 3 is the Enter that buys the potion; key 4 is the first down towards "BYE" and sees the
    // new amount.
    EXPECT_EQ(rowText(visit.atKey.at(3), 6, 30, 11), "ARGENT 100 ");
    EXPECT_EQ(rowText(visit.atKey.at(4), 6, 30, 11), "ARGENT 50  ");
}

// The line is printed over the old one without blanking it: the trailing
// blank covers one lost digit, not two.
TEST(WeaponShop, MoneyLineLosingTwoDigitsKeepsOne) {
    auto visit = visitUp(
        "R", [](GameState& s) { s.money = 300; }, shopKeys({buy(Magic)}));
    // The new " 0 " covers only the first three cells of " 300 ", so the last digit and its blank
    // stay and the line reads " 0 0 ".
    EXPECT_EQ(rowText(visit.atKey.at(3), 6, 30, 11), "ARGENT 300 ");
    EXPECT_EQ(rowText(visit.atKey.at(5), 6, 30, 11), "ARGENT 0 0 ");  // after the down and the Enter
}

TEST(WeaponShop, OneMarkInColumn29AtEveryKey) {
    // The money runs 1000, 500, 430, 130, 80; the sword is refused, an ether leaves 10 and the
    // magic is refused. So the mark is followed through purchases and refusals in one visit.
    auto visit = visitUp(
        "R", [](GameState& s) { s.money = 1000; },
        shopKeys({buy(Sword), buy(Ether), buy(Magic), buy(Potion), refused(Sword), buy(Ether), refused(Magic)}));
    EXPECT_EQ(visit.keysLeft, 0u);
    // Without a key read after the talk the loop below would check nothing and still pass.
    ASSERT_GT(visit.atKey.size(), 3u);
    for (std::size_t k = 3; k < visit.atKey.size(); ++k) EXPECT_EQ(marksInColumn29(visit.atKey[k]), 1) << "key " << k;
    // After the sword the next cycle starts with the mark at "POTION".
    EXPECT_EQ(visit.atKey.at(7).textCell(1, 29).code, 0x10);
}

TEST(WeaponShop, RefusalStaysForOneKey) {
    // Key 3 is the Enter on the potion, key 4 the "x" and key 5 the first down towards "BYE".
    auto visit = visitUp(
        "R", [](GameState& s) { s.money = 49; }, shopKeys({refused(Potion)}));
    // Read over the refusal: the key that removes it; the next one, the menu's.
    EXPECT_EQ(rowText(visit.atKey.at(4), 7, 30, 17), "PAS ASSEZ DE SOUS");
    EXPECT_EQ(rowColors(visit.atKey.at(4), 7, 30, 17), std::string(17, 'c'));
    EXPECT_EQ(rowText(visit.atKey.at(5), 7, 30, 17), std::string(17, ' '));
    EXPECT_EQ(rowText(visit.atKey.at(5), 6, 30, 10), "ARGENT 49 ");
}

TEST(WeaponShop, EscAtTheMenuEndsTheProgram) {
    // Esc comes as the first key of the menu, before any choice, so the money must stay whole.
    auto visit = visitUp(
        "R", [](GameState& s) { s.money = 500; }, talkKeys(1) + std::vector<std::string>{keys::kEsc});
    EXPECT_EQ(visit.end, EndReason::Menu);
    EXPECT_EQ(visit.state.money, 500);
}

}  // namespace
}  // namespace grilou::test
