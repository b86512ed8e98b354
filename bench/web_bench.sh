#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's benchmarks (figures in bench/README.md):
#   1. the site's files and their gzip sizes (bench/web/site_size.mjs);
#   2. navigation to the first frame in headless chromium (first_frame.mjs);
#   3. what a first visit fetches before the first key and after it, with the
#      music playing (first_visit.mjs);
#   4. CPU of chromium beside a blank page, on waiting screens and with the
#      music, the native game's music beside it with the page's SoundFont,
#      and a bare oscillator (cpu.mjs), on a private PulseAudio null sink so
#      that both play at a sound card's pace.
#
#   bench/web_bench.sh [WEB_BUILD] [BUILD] [music]   (default: build-web, build)
# "music" runs only the music and the oscillator of the third.
# Needs the two builds, node with npm ci done, chromium, pulseaudio, tmux.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$here/build-web}/site
game=${2:-$here/build}/src/grilou
only=${3:-}

if [ "$only" != music ]; then
    node "$here/bench/web/site_size.mjs" "$site"
    echo
    node "$here/bench/web/first_frame.mjs" "$site" 10
    echo
    node "$here/bench/web/first_visit.mjs" "$site"
    echo
fi

. "$here/tests/support/private_pulse.sh"
work=$(mktemp -d /tmp/grilou-web-bench.XXXXXX)
finish() {
    stop_pulse
    rm -rf "$work"
}
trap finish EXIT INT TERM
start_pulse "$work/run" || exit 1
node "$here/bench/web/cpu.mjs" "$site" "$game" "$here/data" "$site/grilou-music.sf3" $only
