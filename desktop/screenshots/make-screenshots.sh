#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the AppStream screenshots from the game itself: each is a short
# script, played headless, whose `shot` line writes the screen as the window
# shows it at scale 1 (720x400 pixels) as a PNG file:
#   first-screen.png  the house, as the game starts
#   battle.png        the first forest battle of the whole-game script
#   defeat.png        the defeat picture, the dragon fought with ATTAQUER
# The script mode plays the same game to the tick every time, so the files
# come out the same but for a change to the game.
#
# usage: desktop/screenshots/make-screenshots.sh [GRILOU]  (default build/src/grilou)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
grilou=$(realpath "${1:-$source_tree/build/src/grilou}")
game=$source_tree/tests/playthrough/whole-game.script

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The keys and waits of the whole-game script up to its checkpoint NAME.
game_until() { awk -v stop="# checkpoint $1" '$0 == stop { exit } /^(key|type|wait) / { print }' "$game"; }

# shoot NAME: plays the script on standard input (in a scratch folder, which
# takes the saved games it makes) and shoots its last screen as NAME.png.
shoot() {
    { cat; printf 'shot %s\n' "$here/$1.png"; } >"$work/$1.script"
    (cd "$work" && "$grilou" --data "$source_tree/data" --mute --script "$1.script" >/dev/null)
    echo "$here/$1.png"
}

printf 'wait 1\n' | shoot first-screen
{ game_until stage2; printf 'wait 3.1\n'; } | shoot battle
# Two ATTAQUER against the dragon, and the hero falls.
{ game_until dragon; printf 'key enter enter\nwait 3\nkey enter enter\nwait 8\n'; } | shoot defeat
