#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keys typed ahead are kept to a fixed number: two million arrows pasted into
# the terminal in one go (6 MB of key bytes) leave the game's resident memory
# under 40 MB, and the game still ends on the Esc typed after them. Under
# AddressSanitizer, whose own start takes more than that, the growth alone
# is held to the same room (its quarantine off, so that freed keys are
# reused as in a plain build).
#
# usage: tmux_typed_ahead.sh PROGRAM DATA_DIR
# Exits 77 (skipped) when tmux is not installed.
set -u
socket="grilou-typed-ahead-$$"
wait_seconds=60
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
program=$1
data=$2
export LC_ALL=C.UTF-8
arrows=2000000
limit_kb=$((40 * 1024))
growth_kb=$((28 * 1024))  # 40 MB less the 12 MB a plain build starts with
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0"

cat >"$work/run.sh" <<'SCRIPT'
out=$1; shift
"$@"
echo $? >"$out/status"
exec sleep 600
SCRIPT
T new-session -d -s g -x 80 -y 25 \
    "$(printf '%q ' env XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" \
        bash "$work/run.sh" "$work" "$program" --data "$data" --mute)"
wait_for "☻" || { fail "the hero never showed"; exit 1; }
shell=$(T display -p -t g '#{pane_pid}')
game=$(ps -o pid= --ppid "$shell" | tr -d ' ')
[ -n "$game" ] || { fail "no game process under the pane"; exit 1; }

# The right arrow as a terminal sends it, two million times.
yes $'\e[C' | head -n "$arrows" | tr -d '\n' >"$work/arrows"
bytes=$(stat -c %s "$work/arrows")
before=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status")
bytes_read() { awk '/^rchar:/ { print $2 }' "/proc/$game/io" 2>/dev/null || echo 0; }
read_before=$(bytes_read)
T load-buffer -b arrows "$work/arrows"
T paste-buffer -d -b arrows -t g
# Every byte has been read once the game's reads since add up to them.
read_all() { [ "$(bytes_read)" -ge $((read_before + bytes)) ]; }
wait_until read_all || fail "the game did not read the $bytes bytes of arrows"
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")
echo "resident ${before} kB before the arrows, at most ${peak} kB after $arrows of them"
[ $((peak - before)) -lt "$growth_kb" ] || fail "resident memory grew from ${before} kB to ${peak} kB"
[ "$before" -ge "$limit_kb" ] || [ "$peak" -lt "$limit_kb" ] ||
    fail "resident memory reached ${peak} kB, over ${limit_kb} kB"

T send-keys -t g Escape
wait_until '[ -s "$work/status" ]' || fail "Esc after the arrows did not end the game"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null) after Esc"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "keys typed ahead stay bounded"
