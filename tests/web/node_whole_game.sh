#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# node_whole_game.sh GRILOU GRILOU_NODE_JS DATA SCRIPT
# The whole recorded game played by the native program and by the game
# compiled to WebAssembly under node: their answers and the saved games they
# leave must be the same to the byte. Skipped (77) without node or without
# the browser build (cmake --preset web && cmake --build --preset web),
# unless GRILOU_REQUIRE_WEB_TESTS is set: then a missing part is a failure.
set -euo pipefail
native=$1 wasm=$2 data=$3 script=$4
skip() {
  echo "SKIP: $1"
  [ -n "${GRILOU_REQUIRE_WEB_TESTS:-}" ] && exit 1
  exit 77
}
command -v node >/dev/null || skip "node is not installed"
[ -f "$wasm" ] || skip "no browser build at $wasm"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/native" "$work/wasm"
(cd "$work/native" && "$native" --script "$script" --data "$data" --saves . >answers)
(cd "$work/wasm" && node "$wasm" --script "$script" --data "$data" --saves . >answers)
[ "$(tail -n 1 "$work/native/answers")" = "end credits" ] || { echo "the native game did not reach the credits"; exit 1; }
diff -r "$work/native" "$work/wasm"
ls "$work/native"/*.grl >/dev/null
