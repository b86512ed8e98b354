#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's benchmarks (figures in bench/README.md):
#   1. the site's files and their gzip sizes (bench/web/site_size.mjs);
#   2. navigation to the first frame in headless chromium (first_frame.mjs);
#   3. CPU of chromium beside a blank page, on waiting screens and with the
#      music, the native game's music beside it (cpu.mjs), on a private
#      PulseAudio null sink so that both play at a sound card's pace.
#
#   bench/web_bench.sh [WEB_BUILD] [BUILD]   (default: build-web, build)
# Needs the two builds, node with npm ci done, chromium, pulseaudio, tmux.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$here/build-web}/site
game=${2:-$here/build}/src/grilou

node "$here/bench/web/site_size.mjs" "$site"
echo
node "$here/bench/web/first_frame.mjs" "$site" 10
echo

work=$(mktemp -d /tmp/grilou-web-bench.XXXXXX)
chmod 700 "$work"
XDG_RUNTIME_DIR=$work
export XDG_RUNTIME_DIR
unset PULSE_SERVER
finish() {
    pulseaudio --kill 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT INT TERM
pulseaudio -n --daemonize --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
    --load="module-null-sink sink_name=nul" --load=module-native-protocol-unix
for _ in 1 2 3 4 5 6 7 8 9 10; do pactl info >/dev/null 2>&1 && break; sleep 0.2; done
node "$here/bench/web/cpu.mjs" "$site" "$game" "$here/data"
