#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in its window, under a virtual X server: CPU used while it waits
# 10 s on the first screen and 10 s in the pause menu (goal under 1% of one
# core each), for the game and for the X server that shows it, from
# /proc/PID/stat utime + stime, and the game's wake-ups (the voluntary context
# switches of its threads per second). Run with --mute, then with the music
# when a SoundFont is installed (FluidSynth's synthesis is then part of the
# figure; without a sound device the music is silent). Muted, it is run a
# second time with the 4:3 stretch at scale 2.
# Usage: bench/window_bench.sh [BUILD_DIR] [DATA_DIR]   (from any folder)
# The X server picks a free display itself.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/common.sh"
. "$here/../tests/support/xvfb_display.sh"
build="$(absolute "${1:-$here/../build}")"
data="$(absolute "${2:-$here/../data}")"
game="$build/src/grilou"
[ -x "$game" ] || { echo "missing $game: build first (cmake --build $build)"; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window CPU: $tool is not installed, skipped"; exit 0; }
done
no_display=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --window 2>&1 </dev/null || true)
if [[ "$no_display" == *"construit sans sa fenêtre"* ]]; then
  echo "window CPU: grilou was built without its window, skipped"
  exit 0
fi

# The scratch folder and the server's clean-up are the tests' own; the
# bench's traps run that clean-up on every way out.
xvfb_scratch
cleanup() { xvfb_cleanup; }
cleanup_on_exit

start_xvfb 1280x1024x24 "$work/xvfb.log" || exit 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
# Prints the CPU the game and the X server used over 10 s.
measure() {
  local what=$1 game_before xvfb_before game_after xvfb_after woken_before woken_after
  game_before=$(ticks "$game_pid")
  xvfb_before=$(ticks "$xvfb_pid")
  woken_before=$(switches "$game_pid")
  pause_for 10
  game_after=$(ticks "$game_pid")
  xvfb_after=$(ticks "$xvfb_pid")
  woken_after=$(switches "$game_pid")
  awk -v w="$what" -v g="$((game_after - game_before))" -v x="$((xvfb_after - xvfb_before))" -v hz="$hz" \
    -v k="$((woken_after - woken_before))" \
    'BEGIN { printf "  %-22s game %3d ticks = %.2f%% (%.1f wake-ups/s), X server %3d ticks = %.2f%% of one core\n",
             w, g, 100 * g / (10 * hz), k / 10, x, 100 * x / (10 * hz) }'
}

run() {
  local label=$1
  shift
  (cd "$work" && exec "$game" --window --data "$data" "$@" >"$work/game.out" 2>"$work/game.err") &
  game_pid=$!
  local window
  window=$(timeout 10 xdotool search --sync --name '^Grilou$' | head -n 1) || true
  [ -n "$window" ] || { echo "no window: $(cat "$work/game.err")"; exit 1; }
  pause_for 2  # past the start-up and the first frame
  echo "$label (CPU over 10 s, goal < 1% each):"
  measure "first screen"
  xdotool key --window "$window" Return
  sleep 1
  measure "pause menu"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

run "--mute" --mute
# The 4:3 stretch redraws the columns of the changed cells alone, as square pixels do.
run "--mute --aspect 4:3 --scale 2" --mute --aspect 4:3 --scale 2
if ls /usr/share/sounds/sf2/*.sf2 >/dev/null 2>&1; then
  run "with the music" 
fi
