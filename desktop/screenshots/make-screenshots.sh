#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the AppStream screenshots from the game itself: each is a short
# recorded game, replayed in the game's window under a private virtual X
# server, the window's pixels grabbed with xwd once they stand still and
# converted to PNG (ImageMagick's convert, needed here only):
#   first-screen.png  the house, as the game starts
#   battle.png        the first forest battle of the whole-game script
#   defeat.png        the defeat picture, the dragon fought with ATTAQUER
# When the script mode can write the window's frame itself (a `shot FILE`
# line), that line can replace the grabbing and the conversion.
#
# usage: desktop/screenshots/make-screenshots.sh [GRILOU]  (default build/src/grilou)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
grilou=$(realpath "${1:-$source_tree/build/src/grilou}")
game=$source_tree/tests/playthrough/whole-game.script
for tool in Xvfb xwd convert; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done

source "$source_tree/tests/support/xvfb_display.sh"
xvfb_scratch
# Small enough that the window opens at 720x400, the text screen's own size.
start_xvfb 800x600x24 "$work/xvfb.log"

# shoot NAME SPEED: replays $work/NAME.script at SPEED in the window and, once
# its waits have run, grabs the window when two grabs a half second apart
# agree. Every script ends on a long wait and a key: the replay shows the
# screen for the whole wait, and is stopped before the key.
shoot() {
    local name=$1 speed=$2 seconds window
    printf 'wait 600\nkey x\n' >>"$work/$name.script"
    seconds=$(awk '$1 == "wait" && $2 != 600 { total += $2 } END { print total + 0 }' "$work/$name.script")
    (cd "$work" && exec "$grilou" --window --mute --data "$source_tree/data" --replay "$name.script" \
        --speed "$speed" 2>"$work/$name.err") &
    game_pid=$!
    sleep "$(awk -v s="$seconds" -v v="$speed" 'BEGIN { print s / v + 1.5 }')"
    window=$(xwininfo -root -children 2>/dev/null | awk '/"Grilou"/ { print $1; exit }')
    [ -n "$window" ] || { echo "$0: no window for $name: $(cat "$work/$name.err")" >&2; exit 1; }
    xwd -id "$window" -silent >"$work/a.xwd"
    for _ in $(seq 20); do
        sleep 0.5
        xwd -id "$window" -silent >"$work/b.xwd"
        cmp -s "$work/a.xwd" "$work/b.xwd" && break
        mv "$work/b.xwd" "$work/a.xwd"
    done
    convert "xwd:$work/a.xwd" -strip "png:$here/$name.png"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    echo "$here/$name.png"
}

# The keys and waits of the whole-game script up to its checkpoint NAME.
game_until() { awk -v stop="# checkpoint $1" '$0 == stop { exit } /^(key|type|wait) / { print }' "$game"; }

: >"$work/first-screen.script"
shoot first-screen 1

# The walk of the whole-game script to its first battle.
{ game_until stage2; printf 'wait 3.1\n'; } >"$work/battle.script"
shoot battle 2

# The whole game up to the dragon, then two ATTAQUER: the hero falls.
{ game_until dragon; printf 'key enter enter\nwait 3\nkey enter enter\nwait 3\n'; } \
    >"$work/defeat.script"
shoot defeat 20
