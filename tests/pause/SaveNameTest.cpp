// SPDX-License-Identifier: GPL-3.0-or-later
// The typed name of a save stays one plain file in the saves folder.

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "pause/SaveFiles.h"
#include "support/CaseName.h"

namespace grilou {
namespace {

struct NameCase {
    const char* label;
    const char* typed;    // code page 437 bytes, as typed in the game
    const char* refusal;  // the French message, or null when the name is taken
};

const char* const kSlash = "Nom refusé : pas de / ni de \\ dans un nom";
const char* const kDot = "Nom refusé : pas de point au début";

const NameCase kNames[] = {
    {"plain", "partie", nullptr},
    {"blank inside", "Mon Jeu", nullptr},
    {"accented", "caf\x82 cr\x8Ame", nullptr},  // "café crème"
    {"dot inside", "v1.2", nullptr},
    {"dot at the end", "fin.", nullptr},
    {"slash", "saves/un", kSlash},
    {"absolute", "/tmp/x", kSlash},
    {"backslash", "a\\b", kSlash},
    {"dot", ".", kDot},
    {"dot dot", "..", kDot},
    {"dot dot slash", "../x", kSlash},
    {"hidden", ".grilou-save-abc", kDot},
    {"empty", "", "Nom vide : tapez un nom de partie"},
    {"control", "x\x01y", "Nom refusé : caractère de contrôle"},
};

// Shown by the test names in place of the case's bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class SaveName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveName, IsTakenOrRefusedWithItsMessage) {
    const NameCase& name = GetParam();
    const auto refusal = refuseName(name.typed);
    if (name.refusal == nullptr) {
        EXPECT_FALSE(refusal) << cp437TextToUtf8(*refusal);
    } else {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(cp437TextToUtf8(*refusal), name.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SaveName, ::testing::ValuesIn(kNames), test::NamedByLabel{});

}  // namespace
}  // namespace grilou
