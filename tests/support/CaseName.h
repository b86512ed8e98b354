// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of a table's cases, made from their labels: the same from run to
// run and read as the table reads ("a switch that is neither" gives
// a_switch_that_is_neither), never an index or a dump of the case's bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace grilou::test {

// Letters and digits kept; every other run of characters one '_'.
inline std::string caseName(std::string_view label) {
    std::string name;
    bool pendingSeparator = false;
    for (const char ch : label) {
        if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
            if (pendingSeparator && !name.empty()) name += '_';
            pendingSeparator = false;
            name += ch;
        } else {
            pendingSeparator = true;
        }
    }
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `label`.
struct NamedByLabel {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.label);
    }
};

}  // namespace grilou::test
