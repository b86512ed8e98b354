#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the game costs while it waits for the player, on every kind of waiting
# screen, in a real terminal (tmux, 80x25, --mute so the music is not
# counted). Each screen is reached with the shipped maps in its own game,
# then measured for 10 s:
#  - CPU: run time of all the game's threads (/proc/PID/task/*/schedstat),
#    as a share of one core; goal under 0.5%;
#  - wake-ups: voluntary context switches of all its threads per second
#    (/proc/PID/task/*/status); only what is due may wake the game (the
#    3-second event where it is on, the clock ticks of a timed wait).
# The screens are measured side by side, about 40 s in all.
# Usage: bench/waiting_bench.sh [BUILD_DIR] [DATA_DIR]   (from any folder)
# GRILOU_BENCH_SOCKET names the tmux socket (default grilou-waits-PID).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/common.sh"
build="$(absolute "${1:-$here/../build}")" || exit 1
data="$(absolute "${2:-$here/../data}")" || exit 1
game="$build/src/grilou"
[ -x "$game" ] || { echo "missing $game: build first (cmake --build $build)"; exit 1; }
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 0; }
export LC_ALL=C.UTF-8
seconds=10

work=$(mktemp -d)
socket="${GRILOU_BENCH_SOCKET:-grilou-waits-$$}"
. "$here/../tests/support/tmux_server.sh"
cleanup() {
  # The screens' own subshells, should the bench be stopped while they run.
  local jobs
  jobs=$(jobs -p)
  [ -n "$jobs" ] && kill $jobs 2>/dev/null
  stop_server
  rm -rf "$work"
}
cleanup_on_exit

# Saved games that reach the late screens quickly: a level-1 hero on the
# dark forest stage 12 (he loses the first battle), and a strong hero with
# the fire magic beside the dragon on stage 18.
mkdir -p "$work/saves"
printf ' 6  3  12  1  5  100  1  0  0  1  0  0  0 \r\n' >"$work/saves/LOSE.grl"
printf ' 3  21  18  50  50  1000  5  0  3  1  1  1  1 \r\n' >"$work/saves/DRAGON.grl"
# A data folder without the defeat picture, for the fatal-error screen.
cp -r "$data" "$work/broken"
rm "$work/broken/img/perdu.bsv"

# Out of the house by the garden gate onto forest stage 2.
to_forest=(Down Down Down Right Down Down Down Right Right Down Right Right Right Right Right Right
           Right Right Right Right Right Right Right Up Up Up Right Right Right Right)
# To the mother, whose talk then waits for Enter.
to_mother=(Down Down Right Right Right Right Right Right Right Right Right Up)

start() {  # NAME DATA_DIR
  T new-session -d -s "$1" -x 80 -y 25 -c "$work/saves" \
    "exec env TERM=tmux-256color COLORTERM=truecolor $(printf '%q ' "$game" --data "$2" --saves "$work/saves" --mute)"
}
wait_for() { wait_on "$1" "$2" 20; }    # NAME TEXT
wait_gone() { wait_off "$1" "$2" 20; }  # NAME TEXT
# The game keeps 15 keys typed ahead, as a PC's keyboard buffer did, so a
# long walk goes in bursts of ten, each given time to be walked.
keys() {
  local s=$1; shift
  while [ $# -gt 10 ]; do T send-keys -t "$s" "${@:1:10}"; shift 10; sleep 0.3; done
  T send-keys -t "$s" "$@"
}
load() {  # NAME SAVE
  keys "$1" Enter && wait_for "$1" "PAUSE" && keys "$1" Down Enter &&
    wait_for "$1" "NOM DU CHARGEMENT" && T send-keys -t "$1" -l "$2" && keys "$1" Enter
}

# CPU nanoseconds of every thread of a process (switches: common.sh).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

# Measures the game of session NAME, which shows TEXT, and writes one line of
# the table to the results; "moved" when the screen changed meanwhile.
measure() {  # NAME LABEL TEXT
  local pid c0 s0 c1 s1 state=ok
  pid=$(pane_pid "$1")
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != grilou ]; then
    printf '%s|-|-|not running\n' "$2" >"$work/result.$1"
    return
  fi
  sleep 2  # whatever was being drawn settles
  local before
  before=$(T capture-pane -p -t "$1")
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
  pause_for "$seconds"
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid")
  [ "$(T capture-pane -p -t "$1")" = "$before" ] && shows "$1" "$3" || state=moved
  awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$seconds" -v l="$2" -v st="$state" \
    'BEGIN { printf "%s|%.3f%%|%.1f|%s\n", l, 100 * c / (t * 1e9), s / t, st }' >"$work/result.$1"
}
failed() { printf '%s|-|-|not reached\n' "$2" >"$work/result.$1"; }

screen_main() {
  start main "$data" && wait_for main '☻' && measure main "main loop (stage 1)" '☻' || failed main "main loop"
}
screen_talk() {
  start talk "$data" && wait_for talk '☻' && keys talk "${to_mother[@]}" && wait_for talk "FAIS ATTENTION" &&
    measure talk "talk waiting for Enter" "FAIS ATTENTION" || failed talk "talk waiting for Enter"
}
screen_pause() {
  start pause "$data" && wait_for pause '☻' && keys pause Enter && wait_for pause "PAUSE" &&
    measure pause "pause menu" "PAUSE" || failed pause "pause menu"
}
screen_status() {
  start status "$data" && wait_for status '☻' && keys status Enter && wait_for status "PAUSE" &&
    keys status Down Down Enter && wait_for status "─STATUS─" &&
    measure status "STATUS menu" "─STATUS─" || failed status "STATUS menu"
}
screen_save() {
  start save "$data" && wait_for save '☻' && keys save Enter && wait_for save "PAUSE" && keys save Enter &&
    wait_for save "NOM DE LA SAUVEGARDE" &&
    measure save "save prompt" "NOM DE LA SAUVEGARDE" || failed save "save prompt"
}
screen_battle() {
  start battle "$data" && wait_for battle '☻' && keys battle "${to_forest[@]}" && wait_for battle "ATTAQUER" &&
    measure battle "battle command menu" "ATTAQUER" || failed battle "battle command menu"
}
screen_weapons() {
  start weapons "$data" && wait_for weapons '☻' && keys weapons "${to_forest[@]}" &&
    wait_for weapons "ATTAQUER" && keys weapons Enter && wait_for weapons "► ☼" &&
    measure weapons "weapon menu" "► ☼" || failed weapons "weapon menu"
}
screen_prompt() {
  # "p" right on arrival: the first firing comes while the prompt is open.
  start prompt "$data" && wait_for prompt '☻' && keys prompt "${to_forest[@]}" p && wait_for prompt "stage?" &&
    measure prompt "stage prompt (forest, firing pending)" "stage?" || failed prompt "stage prompt"
}
screen_defeat() {
  local ok=yes
  start defeat "$data" && wait_for defeat '☻' && load defeat LOSE && wait_for defeat "ATTAQUER" || ok=no
  for _ in 1 2 3; do
    [ $ok = yes ] && keys defeat Enter && wait_gone defeat "ATTAQUER" && keys defeat Enter || ok=no
    [ $ok = yes ] && sleep 3
  done
  [ $ok = yes ] && sleep 3 && ! shows defeat "ATTAQUER" && measure defeat "defeat screen" "" ||
    failed defeat "defeat screen"
}
screen_credits() {
  start credits "$data" && wait_for credits '☻' && load credits DRAGON && wait_for credits "☻☼" &&
    keys credits Right && wait_for credits "DIVODIRO" && keys credits Enter Enter Enter &&
    wait_for credits "ATTAQUER" && keys credits Down Enter && wait_for credits "BRAVO" && keys credits x &&
    wait_for credits "UN JEU DE Torvek" && measure credits "credits" "UN JEU DE Torvek" || failed credits "credits"
}
screen_fatal() {
  start fatal "$work/broken" && wait_for fatal "Appuyez sur une touche" &&
    measure fatal "fatal-error screen" "Appuyez sur une touche" || failed fatal "fatal-error screen"
}

# One idle session keeps the server up while the games start side by side.
T new-session -d -s keep "sleep 600"
order=(main talk pause status save battle weapons prompt defeat credits fatal)
for s in "${order[@]}"; do "screen_$s" & done
wait

printf '%-40s %10s %12s  %s\n' "screen ($seconds s, --mute)" "CPU" "wake-ups/s" "screen"
for s in "${order[@]}"; do
  label=$s cpu=- wakeups=- state="no result"
  [ -f "$work/result.$s" ] && IFS='|' read -r label cpu wakeups state <"$work/result.$s"
  printf '%-40s %10s %12s  %s\n' "$label" "$cpu" "$wakeups" "$state"
done
