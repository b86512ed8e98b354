#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a real terminal.
#  - Renderer bytes: a hero step right, left, up and down (goal at most 9
#    each), nothing changed (goal 0), a full redraw of stage 1 (goal under
#    6 KB) and of a picture, in each colour tier.
#  - First screen: time from start until the hero is on the terminal (goal
#    under 100 ms), measured through a pseudo-terminal.
#  - Idle: CPU used by the game sitting in its main loop in tmux for 10 s
#    (goal under 1% of one core), from /proc/PID/stat utime + stime, and its
#    wake-ups: the voluntary context switches of its threads per second.
# Usage: bench/terminal_bench.sh [BUILD_DIR] [DATA_DIR]   (from any folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/common.sh"
build="$(absolute "${1:-$here/../build}")"
data="$(absolute "${2:-$here/../data}")"
game="$build/src/grilou"
bench="$build/bench/terminal/terminal_bench"
for f in "$game" "$bench"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)"; exit 1; }
done

"$bench" --stage "$data/stages/st1.ach" --game "$game" --data "$data" --mute
echo

if ! command -v tmux >/dev/null 2>&1; then
  echo "idle CPU: tmux is not installed, skipped"
  exit 0
fi
socket="grilou-bench-$$"
. "$here/../tests/support/tmux_server.sh"
cleanup() { stop_server; }
cleanup_on_exit
T new-session -d -s b -x 100 -y 30 \
  "exec env TERM=tmux-256color COLORTERM=truecolor $(printf '%q ' "$game" --data "$data" --mute)"
sleep 1
pid=$(pane_pid b)
[ "$(cat "/proc/$pid/comm")" = grilou ] || { echo "idle CPU: the game is not running"; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
woken_before=$(switches "$pid")
pause_for 10
after=$(ticks)
woken_after=$(switches "$pid")
awk -v d="$((after - before))" -v hz="$hz" -v w="$((woken_after - woken_before))" \
  'BEGIN { printf "idle CPU in tmux over 10 s: %d ticks = %.2f%% of one core (goal < 1%%), %.1f wake-ups/s\n",
           d, 100 * d / (10 * hz), w / 10 }'
T send-keys -t b Escape
