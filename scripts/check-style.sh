#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the tree's layout and licence tags: every C++ file of src/, tests/,
# tools/ and bench/ as .clang-format lays it out, and the SPDX line on every
# source and build file. Changes nothing; exits 1 on the first kind of fault.
#
# usage: scripts/check-style.sh         (scripts/format.sh lays the files out)
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "check-style.sh: clang-format is not installed" >&2; exit 2; }
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' |
    xargs -0 clang-format --dry-run --Werror
scripts/add-spdx.sh --check
