#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test has a name that says its case and stays the same from run to
# run: no parameterised case named by its index ("/0"), and no case shown
# as a dump of its bytes ("96-byte object <B5-73 ...>", pointers included),
# which a table of cases gets unless it has a name generator and a PrintTo
# (tests/support/CaseName.h).
#
# usage: test_names_are_stable.sh BUILD_DIR
set -u
build=$1
status=0
indexed=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E '/[0-9]+(\.|$)')
if [ -n "$indexed" ]; then
    echo "tests named by their index (give the table a name generator):"
    echo "$indexed"
    status=1
fi
while IFS= read -r -d '' program; do
    dumped=$("$program" --gtest_list_tests 2>/dev/null | grep -E -- '-byte object <')
    if [ -n "$dumped" ]; then
        echo "$(basename "$program") shows cases as bytes (give the case a PrintTo):"
        echo "$dumped"
        status=1
    fi
done < <(find "$build/tests" -type f -name '*_tests' -perm -u+x -print0)
exit "$status"
