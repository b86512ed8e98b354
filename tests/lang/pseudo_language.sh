#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text on screen goes through the catalogue: the whole game played in
# a language made from the English catalogue with every translation in small
# letters, the screen looked at after each key and wait. The game's own
# texts are all capitals, so a word of two capitals or more on that screen
# is a text that skipped the catalogue (the names the script types aside).
#
# usage: pseudo_language.sh GRILOU DATA SCRIPT PO_DIR
set -u
[ $# -eq 4 ] || { echo "usage: $0 GRILOU DATA SCRIPT PO_DIR"; exit 2; }
grilou=$(realpath "$1")
data=$(realpath "$2")
script=$(realpath "$3")
po=$(realpath "$4")
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game finds a catalogue in lang/ beside its program: a copy of it with
# the pseudo-language there.
cp "$grilou" "$work/grilou"
mkdir "$work/lang"
msgfilter --keep-header -i "$po/en.po" -o "$work/zz.po" sed -e 's/.*/\L&/' || exit 1
msgfmt -o "$work/lang/zz.mo" "$work/zz.po" || exit 1

awk '{ print } /^(key|type|wait) / { print "screen" }' "$script" >"$work/looked.script"
(cd "$work" && ./grilou --script looked.script --data "$data" --lang zz) >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && [ "$(tail -n 1 "$work/out")" = "end credits" ] ||
    { echo "the game in the pseudo-language ended with status $status: $(tail -n 1 "$work/out")"; cat "$work/err"; exit 1; }

typed=$(sed -n 's/^type //p' "$script" | grep -oE '[[:upper:]]{2,}' | sort -u)
screens=$(awk '/^screen (text|picture)$/ { shown = 1; next } /^end screen$/ { shown = 0 } shown' "$work/out")
untranslated=$(grep -oE '[[:upper:]]{2,}' <<<"$screens" | sort -u | grep -vxF -e "$typed" -e '')
if [ -n "$untranslated" ]; then
    echo "words on screen that skipped the catalogue:"
    for word in $untranslated; do
        echo "  $word: $(grep -m 1 -F "$word" <<<"$screens" | sed 's/  */ /g')"
    done
    exit 1
fi
echo "every text on screen came through the catalogue"
