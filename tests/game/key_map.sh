#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The key map of the settings file: "s" for the down arrow and "e" for Enter
# walk and open the pause menu where the game reads a single key, and are
# typed as they are in a saved game's name. A recording holds the keys as
# the game took them, so it replays the same without the settings.
#
# usage: key_map.sh GRILOU
set -u
grilou=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[keys]\ndown = s\nenter = e\n' >"$work/keys.ini"
# Down, then Enter twice (the pause menu, SAUVEGARDER), then the name "se".
printf 'key s\nwait 0.5\nscreen\nkey e\nwait 0.5\nkey e\nwait 0.5\ntype se\nkey enter\nwait 1\n' >"$work/play.script"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cd "$work" || exit 1
"$grilou" --script play.script --config keys.ini --saves mapped --record played.txt >answers.txt 2>errors.txt ||
    fail "the script failed: $(cat errors.txt)"
# The hero starts on row 2 of the house; "s" took him a row down.
[ "$(sed -n '2,26p' answers.txt | grep -n '☻' | cut -d: -f1)" = 3 ] || fail "\"s\" did not walk down: $(cat answers.txt)"
[ -f mapped/se.grl ] || fail "the name typed was not \"se\": $(ls mapped 2>&1)"
grep -qx 'key down' played.txt || fail "the recording does not hold the down arrow: $(cat played.txt)"

# A recording saves in memory only: played as a plain script (its first
# line gone, its clock given) it saves to disk, to be looked at.
clock=$(head -n 1 played.txt | sed 's/.*--clock //')
tail -n +2 played.txt | "$grilou" --script - --clock "$clock" --saves replayed >/dev/null 2>errors.txt ||
    fail "the replay failed: $(cat errors.txt)"
[ -f replayed/se.grl ] || fail "the recording did not replay the same without the settings"

[ "$failures" -eq 0 ] || exit 1
echo "the key map acts in play and not in a typed entry"
