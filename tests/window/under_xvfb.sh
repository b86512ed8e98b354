#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program under a private virtual X server on a display Xvfb
# picks itself. Exits 77 (skipped) when Xvfb is not installed.
# usage: under_xvfb.sh PROGRAM [ARGUMENT]...
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
source "$(dirname "$(realpath "$0")")/../support/xvfb_display.sh"
xvfb_scratch
start_xvfb 1024x768x24 "$work/xvfb.log" || exit 1
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
