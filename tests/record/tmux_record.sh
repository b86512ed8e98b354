#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Recorded play in a real terminal. The game runs in tmux with --record while
# keys are sent with real pauses: a walk to the mother, her talk, the pause
# menu and a save, the walk into the forest and a battle. The script mode then
# replays the recording: its screen just before the last key must be tmux's
# at that moment, and the game it saves must be the one saved in the terminal
# (the terminal has no `state` command: the saved game is its state, written
# by the game itself). Last, --replay --speed 8 shows the recording in tmux
# and must end in about an eighth of its length. Last, a replay killed by
# SIGTERM leaves nothing behind, and a crafted recording's bad line reaches
# the terminal escaped.
#
# usage: tmux_record.sh PROGRAM DATA_DIR
# Exits 77 (skipped) when tmux is not installed.
set -u
socket="grilou-record-$$"
wait_seconds=10
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
program=$(realpath "$1")
data=$(realpath "$2")
export LC_ALL=C.UTF-8

# Waits up to 10 s for the program to end; its exit status is in $work/status.
wait_end() {
    for _ in $(seq 200); do [ -e "$work/status" ] && return 0; sleep 0.05; done
    return 1
}
# Starts the game in a pane of exactly 80 x 25, the size of the script mode's
# screen, working in the folder given (where its saved games go).
pane=""
runs=0
start() {
    local folder=$1; shift
    rm -f "$work/status"
    local previous=$pane
    runs=$((runs + 1))
    pane="g$runs"
    T new-session -d -s "$pane" -x 80 -y 25 -c "$folder" \
        "$(printf '%q ' env TERM=tmux-256color TMPDIR="$work/tmp" bash "$work/run.sh" "$work" "$program" --data "$data" --saves "$folder" --mute "$@")"
    # The one before goes once this one holds the server up.
    [ -z "$previous" ] || T kill-session -t "$previous"
}
cat >"$work/run.sh" <<'SCRIPT'
out=$1; shift
"$@"
echo $? >"$out/status"
exec sleep 600
SCRIPT
mkdir "$work/play" "$work/replay" "$work/tmp"

# --- Playing, recorded ---------------------------------------------------
start "$work/play" --record "$work/game.rec"
wait_for '☻' || { fail "the first screen never came"; exit 1; }
T send-keys -t "$pane" Down Down Right Right Right; sleep 0.3
T send-keys -t "$pane" Right Right Right Right Right Right; sleep 0.2
T send-keys -t "$pane" Up
wait_for 'TA MERE:' || fail "the mother did not talk"
# Enter each time a line of the talk (the mother's, then the hero's answer)
# has been typed out, until the box ruled with ─ goes away. A line is typed
# out when the screen stays the same for a moment; an Enter sent sooner
# would be typed ahead and open the pause menu after the talk.
for _ in $(seq 40); do
    before=$(screen)
    sleep 0.35
    now=$(screen)
    grep -qF '────────' <<<"$now" || break
    [ "$now" = "$before" ] && T send-keys -t "$pane" Enter
done
wait_gone '────────' || fail "the talk did not end"
screen | grep -qF 'TA MERE:' && fail "the mother's talk is still there"

# The pause menu, and a save named REC.
T send-keys -t "$pane" Enter
wait_for 'PAUSE' || fail "no pause menu"
sleep 0.4
T send-keys -t "$pane" Enter
wait_for 'NOM DE LA SAUVEGARDE?' || fail "no name asked for the save"
T send-keys -t "$pane" R; sleep 0.15; T send-keys -t "$pane" E C; sleep 0.3
T send-keys -t "$pane" Enter
for _ in $(seq 100); do [ -e "$work/play/REC.grl" ] && break; sleep 0.05; done
[ -e "$work/play/REC.grl" ] || fail "the game was not saved"
wait_gone 'PAUSE' || fail "the pause menu stayed"
sleep 0.5

# Into the forest, and the battle that comes there.
T send-keys -t "$pane" Down Right Right Right Down Down Down Down; sleep 0.25
T send-keys -t "$pane" Right Right Right Right Up Up Up Right Right Right Right
wait_for 'ATTAQUER' || fail "no battle came in the forest"
T send-keys -t "$pane" Down; sleep 0.3; T send-keys -t "$pane" Up
sleep 0.6
# Nothing moves on the battle menu: this is the screen the last key meets.
screen >"$work/terminal.screen"
T send-keys -t "$pane" Escape
wait_end || fail "the game did not end on Esc"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null)"

# --- Replayed headless ---------------------------------------------------
rec="$work/game.rec"
head -n 1 "$rec" | grep -qE '^# grilou [^ ]+ recording, --clock [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2}$' ||
    fail "the recording's first line: $(head -n 1 "$rec")"
[ "$(tail -n 1 "$rec")" = "key esc" ] || fail "the recording does not end with the Esc: $(tail -n 1 "$rec")"
# The same recording with a `screen` just before its last key.
{ head -n -1 "$rec"; echo screen; tail -n 1 "$rec"; } >"$work/replay.script"
(cd "$work/replay" && "$program" --script "$work/replay.script" --data "$data") >"$work/replay.out" 2>&1 ||
    fail "the replay failed: $(tail -n 3 "$work/replay.out")"
# A recording saves in memory only; as a plain script (its first line gone,
# its clock given) it saves into the working directory, to be compared.
[ -z "$(ls -A "$work/replay")" ] || fail "the replay of a recording left files: $(ls -A "$work/replay")"
clock=$(head -n 1 "$rec" | sed 's/.*--clock //')
tail -n +2 "$rec" | (cd "$work/replay" && "$program" --script - --clock "$clock" --data "$data" >/dev/null 2>&1) ||
    fail "the recording did not play as a plain script"
[ "$(tail -n 1 "$work/replay.out")" = "end menu" ] || fail "the replay ended with: $(tail -n 1 "$work/replay.out")"
sed -n '/^screen text$/,/^end screen$/p' "$work/replay.out" | sed '1d;$d' | sed 's/ *$//' >"$work/replay.screen"
sed 's/ *$//' "$work/terminal.screen" >"$work/terminal.trimmed"
if ! diff "$work/terminal.trimmed" "$work/replay.screen" >"$work/screen.diff"; then
    fail "the replay's screen before the last key is not the terminal's"
    sed 's/^/    diff | /' "$work/screen.diff"
fi
grep -qF 'ATTAQUER' "$work/replay.screen" || fail "the replay did not reach the battle"
cmp -s "$work/play/REC.grl" "$work/replay/REC.grl" || fail "the replay saved another game than the terminal"

# --- Shown again, eight times faster -------------------------------------
length=$(awk '$1 == "wait" { s += $2 } END { printf "%.3f", s }' "$rec")
ls --full-time "$work/replay" >"$work/saves.before"
start "$work/replay" --replay "$rec" --speed 8
begin=$(date +%s.%N)
wait_for '☻' || fail "the replay showed nothing"
wait_for 'ATTAQUER' || fail "the replay did not show the battle"
wait_end || fail "the replay did not end"
end=$(date +%s.%N)
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "replay exit status $(cat "$work/status" 2>/dev/null)"
[ "$(T display -p -t "$pane" '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "the replay did not give the terminal back"
ls --full-time "$work/replay" | cmp -s - "$work/saves.before" ||
    fail "the replay's save touched the working directory"
# About an eighth: loosely, as machines under load are slow.
awk -v begin="$begin" -v end="$end" -v played="$length" 'BEGIN {
        took = end - begin
        printf "recording %.2f s, shown in %.2f s at --speed 8\n", played, took
        exit !(took > played / 8 * 0.5 && took < played / 8 * 2 + 2) }' ||
    fail "--speed 8 did not take about an eighth of the recording"

# --- Any key stops a replay ----------------------------------------------
start "$work/replay" --replay "$rec"
wait_for '☻' || fail "the replay showed nothing"
T send-keys -t "$pane" x
wait_end || fail "a key did not stop the replay"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "stopped replay exit status $(cat "$work/status" 2>/dev/null)"
[ "$(T display -p -t "$pane" '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "the stopped replay did not give the terminal back"

# --- A replay killed leaves nothing behind -------------------------------
# Killed after the save it plays again, which it kept in memory: no
# temporary folder, and the saves folder as it was.
start "$work/replay" --replay "$rec" --speed 4
wait_for 'ATTAQUER' || fail "the replay to be killed did not reach the battle"
game=$(pgrep -P "$(T display -p -t "$pane" '#{pane_pid}')")
[ -n "$game" ] && kill -TERM "$game"
wait_end || fail "SIGTERM did not end the replay"
[ "$(cat "$work/status" 2>/dev/null)" = 143 ] || fail "killed replay exit status $(cat "$work/status" 2>/dev/null)"
[ -z "$(ls -A "$work/tmp")" ] || fail "the killed replay left $(ls -A "$work/tmp")"
ls --full-time "$work/replay" | cmp -s - "$work/saves.before" || fail "the killed replay touched the saves folder"

# --- A crafted recording cannot command the terminal ---------------------
printf '# grilou 0 recording, --clock 12:00:00.00\nwait 0.2\n\033]2;pwned\007\033[2Jfake$ \n' >"$work/crafted.rec"
start "$work/replay" --replay "$work/crafted.rec"
wait_end || fail "the crafted recording did not end"
[ "$(cat "$work/status" 2>/dev/null)" = 2 ] || fail "crafted recording exit status $(cat "$work/status" 2>/dev/null)"
[ "$(T display -p -t "$pane" '#{pane_title}')" != pwned ] || fail "the crafted recording set the terminal's title"
wait_for 'pwned\x07\x1b[2Jfake$"' || fail "the bad line was not shown escaped"

[ "$failures" -eq 0 ] && echo "recorded play in tmux: ok"
exit "$failures"
