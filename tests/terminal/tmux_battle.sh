#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A battle in a real terminal: the game in tmux walks out of the house into
# the forest, waits for the battle, throws the first weapon, and quits with
# Esc on the battle menu; the terminal must be given back as it was.
#
# usage: tmux_battle.sh PROGRAM DATA_DIR
# Exits 77 (skipped) when tmux is not installed.
set -u
socket="grilou-battle-$$"
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
program=$1
data=$2
export LC_ALL=C.UTF-8

cat >"$work/run.sh" <<'SCRIPT'
out=$1; shift
"$@"
echo $? >"$out/status"
exec sleep 600
SCRIPT
T new-session -d -s g -x 100 -y 30 \
    "$(printf '%q ' env TERM=tmux-256color bash "$work/run.sh" "$work" "$program" --data "$data" --mute)"
wait_for '☻' || fail "the first screen never came"

# Out of the house by the garden gate (the path of the shipped stage 1), in
# bursts that fit the 15 keys the game keeps typed ahead.
T send-keys -t g Down Down Down Right Down Down Down Right Right Down Right Right Right Right Right
# (The screen is centred: map row 9, column 12 is row 11, column 22.)
wait_until '[ "$(char_at 11 22)" = "☻" ]' || fail "the hero did not walk the first half of the way"
T send-keys -t g Right Right Right Right Right Right Right Right Up Up Up Right Right Right Right
wait_for 'ATTAQUER' || fail "no battle came in the forest"
screen | grep -qF '☻>██████' || fail "the hero's life bar is missing"
screen | grep -qF 'NIVEAU 1' || fail "the level line is missing"

# ATTAQUER, then the first weapon: it flies, the monster answers, the menu is back.
T send-keys -t g Enter
wait_gone 'ATTAQUER' || fail "the weapon menu did not open"
T send-keys -t g Enter
flying=no
for _ in $(seq 100); do
    screen | grep -qE '☻ +☼' && { flying=yes; break; }
    sleep 0.02
done
[ "$flying" = yes ] || fail "the thrown weapon never flew along the hero's row"
wait_for 'OOO' || fail "the monster did not answer"
wait_for 'ATTAQUER' || fail "the command menu did not come back"

# Esc on the menu ends the program at once.
T send-keys -t g Escape
for _ in $(seq 100); do [ -e "$work/status" ] && break; sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null)"
[ "$(T display -p -t g '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "the terminal was not given back"

[ "$failures" -eq 0 ] && echo "battle in tmux: ok"
exit "$failures"
