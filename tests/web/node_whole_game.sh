#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# node_whole_game.sh GRILOU GRILOU_NODE_JS DATA SCRIPT
# The whole recorded game played by the native program and by the game
# compiled to WebAssembly under node, in French, in English (--lang en) and
# with what it speaks asked after every line (--speech): their answers and
# the saved games they leave must be the same to the byte. An option node
# cannot honour (a settings file) is refused with status 2. Skipped (77)
# without node or without the browser build (cmake --preset web && cmake
# --build --preset web), unless GRILOU_REQUIRE_WEB_TESTS is set: then a
# missing part is a failure.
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
# The same game with a `speech` line after each key and wait.
sed '/^\(key\|wait\|type\) /a speech' "$script" >"$work/spoken.script"

# name | script | options
while read -r name played options; do
  mkdir "$work/$name" "$work/$name/native" "$work/$name/wasm"
  # shellcheck disable=SC2086  # the options are words
  (cd "$work/$name/native" && "$native" --script "$played" --data "$data" --saves . $options >answers)
  # shellcheck disable=SC2086
  (cd "$work/$name/wasm" && node "$wasm" --script "$played" --data "$data" --saves . $options >answers)
  [ "$(tail -n 1 "$work/$name/native/answers")" = "end credits" ] ||
    { echo "$name: the native game did not reach the credits"; exit 1; }
  diff -r "$work/$name/native" "$work/$name/wasm" || { echo "$name: node answers otherwise"; exit 1; }
  ls "$work/$name/native"/*.grl >/dev/null
done <<CASES
french $script
english $script --lang en
spoken $work/spoken.script --speech
CASES
grep -q "THANK YOU FOR PLAYING GRILOU" "$work/english/wasm/answers" || { echo "node's English credits are not English"; exit 1; }
grep -q "^speech " "$work/spoken/wasm/answers" || { echo "node spoke nothing"; exit 1; }

printf 'lang = en\n' >"$work/english.ini"
status=0
node "$wasm" --script "$script" --data "$data" --config "$work/english.ini" >/dev/null 2>"$work/refused" || status=$?
[ "$status" = 2 ] || { echo "--config: status $status, expected 2"; exit 1; }
grep -q "grilou: " "$work/refused" || { echo "--config refused without a word"; exit 1; }
