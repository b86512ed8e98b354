#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Music benchmark with a paced audio device: a private PulseAudio server
# whose null sink plays at the pace of a sound card, and whose monitor
# source records what was played.
#
#   1. The game on its first screen (the stage theme) and the stock
#      `fluidsynth` player on the same song, SoundFont and server, side by
#      side: CPU over 10 s and peak memory of each. The SoundFont is named,
#      never the system's default link, which may name another font on
#      another machine (FluidR3 where fluid-soundfont-gm is installed, say):
#      TimGM6mb unless SOUNDFONT names one, given to the game
#      (--soundfont), the stock player and the driver alone.
#   2. The stream's latency at the server.
#   3. The game alone until past the theme's own length: the monitor must
#      still carry sound (the theme loops).
#   4. The driver alone (bench/music/music_bench.cpp): its start-up time;
#      after the defeat jingle, how long the synthesiser runs on past the
#      song's end and at what CPU, and the second the device then stays
#      open; its CPU while no song sounds (after a stop, after the jingle);
#      how long after a stop the monitor falls silent.
#
#   bench/music_bench.sh [BUILD_DIR]      (default: build; from any folder)
#   SOUNDFONT=FILE bench/music_bench.sh   (another font for all three)
# Needs pulseaudio, pulseaudio-utils (pactl, parec), fluidsynth, tmux.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
. "$here/tests/support/private_pulse.sh"
. "$here/tests/support/tmux_server.sh"
for tool in pulseaudio pactl parec fluidsynth tmux; do
    command -v "$tool" >/dev/null 2>&1 || { echo "music bench: $tool is not installed, skipped"; exit 0; }
done
soundfont=${SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}
if [ ! -f "$soundfont" ]; then
    [ -z "${SOUNDFONT:-}" ] || { echo "music bench: $soundfont: no such SoundFont"; exit 1; }
    echo "music bench: $soundfont is missing (timgm6mb-soundfont; SOUNDFONT=FILE names another), skipped"
    exit 0
fi
# The file itself, should it be a link: each side reads the same font.
soundfont=$(readlink -f "$soundfont")
build=${1:-$here/build}
[ -d "$build" ] || cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
build=$(absolute "$build")
cmake --build "$build" --target grilou songcheck music_bench -j >/dev/null
game=$build/src/grilou
bench=$(find "$build" -name music_bench -type f -perm -u+x | head -n 1)
songcheck=$(find "$build" -name songcheck -type f -perm -u+x | head -n 1)
song=$here/data/midi/debut.mid
measure=10

work=$(mktemp -d /tmp/grilou-music-bench.XXXXXX)
socket=grilou-music-bench-$$
stock=""

cleanup() {
    [ -n "$stock" ] && kill "$stock" 2>/dev/null || true
    stop_server
    stop_pulse
    rm -rf "$work"
}
cleanup_on_exit

# The game, the stock player and the driver bench all play into this server.
start_pulse "$work/run" || exit 1

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak() { awk '/VmHWM/ { printf "%.1f MiB", $2 / 1024 }' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

# RMS level (0..1) of S16 samples read from standard input.
level() { od -An -v -t d2 -w2 | awk '{ s += $1 * $1; n++ } END { if (n) printf "%.5f", sqrt(s / n) / 32768; else print 0 }'; }

echo "== song $(basename "$song"), null sink at 44100 Hz"
echo "SoundFont of the game, the stock player and the driver: $soundfont"
start=$(date +%s)
T new-session -d -s m -x 80 -y 25 \
    "exec env XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' PULSE_SERVER='$PULSE_SERVER' '$game' --data '$here/data' --soundfont '$soundfont'"
gamepid=$(pane_pid m)
fluidsynth -a pulseaudio -i -q "$soundfont" "$song" </dev/null >/dev/null 2>&1 &
stock=$!
pause_for 3

g0=$(ticks "$gamepid"); s0=$(ticks "$stock")
gw0=$(switches "$gamepid"); sw0=$(switches "$stock")
pause_for "$measure"
g1=$(ticks "$gamepid"); s1=$(ticks "$stock")
gw1=$(switches "$gamepid"); sw1=$(switches "$stock")
awk -v g=$((g1 - g0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$measure" 'BEGIN {
    gp = 100 * g / hz / t; sp = 100 * s / hz / t
    printf "CPU over %d s: game %.1f %% of a core, fluidsynth %.1f %%, ratio %.2f (goal <= 0.30)\n", t, gp, sp, sp ? gp / sp : 0
}'
awk -v g=$((gw1 - gw0)) -v s=$((sw1 - sw0)) -v t="$measure" 'BEGIN {
    printf "wake-ups (voluntary context switches of all threads) per second: game %.0f, fluidsynth %.0f\n", g / t, s / t
}'
echo "peak memory: game $(peak "$gamepid"), fluidsynth $(peak "$stock")"
kill "$stock"; wait "$stock" 2>/dev/null || true; stock=""

echo "== latency of the game's stream at the server (a stop is heard after about this)"
pactl list sink-inputs | grep -E "Buffer Latency|Sink Latency" | sed 's/^[[:space:]]*/   /'

length=$("$songcheck" "$song" 0 10000 loops | sed -n 's/.*notes, \([0-9.]*\) s.*/\1/p')
wait_until=$(awk -v s="$start" -v l="$length" 'BEGIN { printf "%d", s + l + 3 }')
echo "== the theme is $length s long; listening from $((wait_until - start)) s after the start"
while [ "$(date +%s)" -lt "$wait_until" ]; do pause_for 1; done
timeout 4 parec -d nul.monitor --raw --format=s16le --channels=2 --rate=44100 >"$work/after.raw" 2>/dev/null || true
heard=$(level <"$work/after.raw")
echo "level on the monitor past the theme's end: $heard ($(
    awk -v l="$heard" 'BEGIN { print (l > 0.001 ? "the theme loops" : "SILENT: the theme does not loop") }'))"
T send-keys -t m Escape
sleep 1

echo "== the driver alone: start-up, the cost after a jingle, CPU while no song sounds, stop latency"
jingle=$here/data/midi/perdu.mid
jingle_length=$("$songcheck" "$jingle" 0 10000 once | sed -n 's/.*notes, \([0-9.]*\) s.*/\1/p')
echo "the jingle $(basename "$jingle") is $jingle_length s long"
TMPDIR=$work "$bench" --soundfont "$soundfont" --idle "$jingle" --song-length "$jingle_length" --stop-latency "$here/data/midi/foret.mid"
exit 0
