#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's wake-ups and CPU with a gamepad plugged in (build/bench/window/
# pad_bench), under a private Xvfb on a display it picks itself.
# Usage: bench/window_pad_bench.sh [BUILD_DIR] [DATA_DIR]   (from any folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/common.sh"
build="$(absolute "${1:-$here/../build}")"
data="$(absolute "${2:-$here/../data}")"
bench="$build/bench/window/pad_bench"
[ -x "$bench" ] || { echo "missing $bench: build first (with SDL2)"; exit 1; }
command -v Xvfb >/dev/null 2>&1 || { echo "pad bench: Xvfb is not installed, skipped"; exit 0; }
source "$here/../tests/support/xvfb_display.sh"
# The scratch folder and the server's clean-up are the tests' own; the
# bench's traps run that clean-up on every way out.
xvfb_scratch
cleanup() { xvfb_cleanup; }
cleanup_on_exit
start_xvfb 1024x768x24 "$work/xvfb.log" || exit 1
"$bench" "$data"
