#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How fast the headless script mode runs: 600 seconds of virtual idle time in
# the main loop (goal: well under one second of real time), and the same with
# a forest stage firing its periodic event every three seconds; and the
# longest wait a script may ask for (10,000,000 s), with the event on (stage
# 1, which fires it without battles) and off (the pause menu), where the
# virtual clock jumps to the end of the wait.
# Usage: bench/headless_bench.sh [path/to/grilou]   (from any folder)
# The script mode keeps its saves in the working directory: each run is made
# in a scratch folder of its own, removed on the way out.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/common.sh"
game="$(absolute "${1:-$here/../build/src/grilou}")"
data="$(absolute "$here/../data")"
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
cleanup_on_exit

run() {
  local label="$1" script="$2"
  local TIMEFORMAT="%R s"
  printf '%-40s ' "$label"
  { time (cd "$work" && printf "%b" "$script" | "$game" --script - --data "$data" > /dev/null); } 2>&1
}

run "600 s idle on stage 1" 'wait 600\n'
run "600 s idle, 10 chunks of 60 s" "$(for i in $(seq 10); do printf 'wait 60\\n'; done)"
run "longest wait, event on (stage 1)" 'wait 10000000\n'
run "longest wait, event off (pause menu)" 'key enter\nwait 10000000\n'
