#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in its window under a virtual X server: the window "Grilou"
# opens with the game's class and icon, the hero stands on his first cell, a right arrow moves him one cell
# on, F11 shows the frame whole and centred on the screen though no window
# manager runs, and F11 again puts it back in the window; Esc ends the game; closing the window ends it as a hang-up does. And
# without a display --window says so and exits 2.
#
# usage: xvfb_window.sh GRILOU DATA XWDCHECK [XCLOSE]
# (without XCLOSE, the closing is not tried).
# The display is a free one, chosen by Xvfb. Exits 77 (skipped) when Xvfb,
# xdotool, xwd or xprop is not installed.
set -u
[ $# -eq 3 ] || [ $# -eq 4 ] || { echo "usage: $0 GRILOU DATA XWDCHECK [XCLOSE]"; exit 2; }
grilou=$(realpath "$1")
data=$(realpath "$2")
xwdcheck=$(realpath "$3")
xclose=${4:+$(realpath "$4")}
font=$data/font/cp437-8x16.hex
HERO=2
HERO_COLOR=15

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$(dirname "$(realpath "$0")")/../support/xvfb_display.sh"
xvfb_scratch

# No display at all.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$grilou" --window --mute --data "$data" \
    >"$work/out" 2>"$work/err" </dev/null
status=$?
[ "$status" -eq 2 ] || fail "with no display --window exits $status, not 2"
grep -q "grilou: .*fenêtre" "$work/err" || fail "with no display --window says: $(cat "$work/err")"

for tool in Xvfb xdotool xwd xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done
if grep -q "construit sans sa fenêtre" "$work/err"; then
    echo "grilou was built without its window: skipped"
    exit 77
fi

# A screen where the first window is at scale 1 (its title bar would not
# leave room for 2) and full screen at scale 2, so that the two differ.
start_xvfb 1600x840x24 "$work/xvfb.log" || exit 1
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# A sanitizer build reports what the system libraries keep to the end.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

cd "$work"
start_game() {
    "$grilou" --window --mute --data "$data" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Grilou$' | head -n 1)
    [ -n "$window" ] || { echo "FAIL: no window named Grilou"; cat "$work/game.err"; exit 1; }
}
# Sets `status` to the game's exit status once it has ended (within 5 s),
# else to "running".
wait_game_end() {
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game_pid" 2>/dev/null; then
        status=running
    else
        wait "$game_pid"
        status=$?
        game_pid=
    fi
}

start_game
eval "$(xdotool getwindowgeometry --shell "$window")"

# Desktops match the window to its desktop entry by its class, and show its icon.
xprop -id "$window" WM_CLASS | grep -qF '= "grilou-window", "grilou-window"' ||
    fail "the window's class is $(xprop -id "$window" WM_CLASS), not grilou-window"
# The icon comes just after the window is there.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -qF "Icon (64 x 64)"; }
for _ in $(seq 50); do has_icon && break; sleep 0.1; done
has_icon || fail "the window has no 64x64 icon"

# The cells showing the hero, once the screenshot shows exactly `want`.
hero_cells() { "$xwdcheck" "$font" "$work/shot.xwd" "$X" "$Y" "$WIDTH" "$HEIGHT" "$HERO" "$HERO_COLOR"; }
wait_for_hero() {
    local want=$1 seen=
    for _ in $(seq 50); do
        xwd -root -silent >"$work/shot.xwd" && seen=$(hero_cells | tr '\n' ' ' | sed 's/ $//')
        [ "$seen" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the hero is at '$seen', not at '$want'"
    return 1
}

wait_for_hero "2 4"
xdotool key --window "$window" Right
wait_for_hero "2 5" && cp "$work/shot.xwd" "${GRILOU_XVFB_SHOT:-/dev/null}" 2>/dev/null

# Full screen with no window manager: the frame as a centred frame on the
# whole screen shows it, then back in the window as it was.
windowed="$X $Y $WIDTH $HEIGHT"
eval "$(xdotool getdisplaygeometry --shell)"
xdotool key --window "$window" F11
X=0 Y=0 wait_for_hero "2 5" || echo "(in full screen, with no window manager)"
xdotool key --window "$window" F11
read -r X Y WIDTH HEIGHT <<<"$windowed"
wait_for_hero "2 5" || echo "(back from full screen)"

xdotool key --window "$window" Escape 2>/dev/null  # the window may be gone before the key is released
wait_game_end
[ "$status" = 0 ] || fail "after Esc the game's status is $status, not 0"

if [ -n "$xclose" ]; then
    start_game
    "$xclose" "$window"
    wait_game_end
    [ "$status" = 129 ] || fail "after the window's closing the game's status is $status, not 129 (SIGHUP)"
fi

[ "$failures" -eq 0 ] || { echo "stderr of the game:"; cat "$work/game.err"; exit 1; }
echo "window under Xvfb: ok"
