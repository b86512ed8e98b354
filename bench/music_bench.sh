#!/bin/sh
# Music benchmark: time until the FluidSynth driver is ready and peak memory,
# with the default SoundFont and with the small one, with and without trying
# the audio device.
#   bench/music_bench.sh [BUILD_DIR]      (default: build)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
[ -d "$build" ] || cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target music_bench -j >/dev/null
bench=$(find "$build" -name music_bench -type f -perm -u+x | head -n 1)

run() {
    echo "== $*"
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f "   (time -v) peak RSS %M KiB, wall %e s" "$bench" "$@"
    else
        "$bench" "$@"
    fi
}

run --runs 3
run --no-device --runs 3
for sf in /usr/share/sounds/sf2/TimGM6mb.sf2 /usr/share/sounds/sf2/FluidR3_GM.sf2; do
    [ -f "$sf" ] && run --no-device --soundfont "$sf"
done
exit 0
