#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (the checks of .clang-tidy) over every C++ file of src/,
# tests/, tools/ and bench/ that a build compiles, in parallel, from that
# build's compile_commands.json. Exits 1 on any finding, 2 when clang-tidy is
# missing or the build is not configured. Files the build leaves out (the
# window without SDL2, the fuzz targets) are not looked at.
#
# usage: scripts/tidy.sh [BUILD_DIR] [JOBS]   (default: build, nproc)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
jobs=${2:-$(nproc)}
for tool in run-clang-tidy clang-tidy; do
    command -v "$tool" >/dev/null || { echo "tidy.sh: $tool is not installed (package clang-tidy)" >&2; exit 2; }
done
[ -f "$build/compile_commands.json" ] ||
    { echo "tidy.sh: no $build/compile_commands.json: configure first (cmake --preset default)" >&2; exit 2; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if run-clang-tidy -quiet -j "$jobs" -p "$build" "^$PWD/(src|tests|tools|bench)/" >"$log" 2>&1; then
    echo "tidy.sh: clean"
else
    # Only the findings, each once (a header's is reported by every file that includes it).
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' | sort -u >&2 || cat "$log" >&2
    exit 1
fi
