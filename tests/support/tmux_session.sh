# SPDX-License-Identifier: GPL-3.0-or-later
# The scaffolding every tmux test shares, sourced at the top of each script.
#
# Set before sourcing:
#   socket        the name of the test's own tmux server (read at each call,
#                 so a script may change it between runs)
# May set, before or after sourcing:
#   pane          the pane that screen and fail read (default g)
#   wait_seconds  how long the waits below try (default 5)
#   fail_context  a word shown in each failure, e.g. the run being checked
#
# Gives: $work (a scratch folder, removed on exit), what tmux_server.sh
# gives (T, stop_server, pane_pid, shows, wait_on, wait_off), fail and
# $failures, screen, char_at, wait_for, wait_gone, wait_until. Exits 77
# (skipped) when tmux is not installed.

if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: skipped"
    exit 77
fi

: "${socket:?set socket before sourcing tmux_session.sh}"
pane=${pane:-g}
wait_seconds=${wait_seconds:-5}
# shellcheck source=tmux_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/tmux_server.sh"
work=$(mktemp -d)
cleanup() { stop_server; rm -rf "$work"; }
trap cleanup EXIT

failures=0
# Counts a failure and shows the screen it happened on.
fail() {
    echo "FAIL${fail_context:+ ($fail_context)}: $*"
    T capture-pane -p -t "$pane" 2>/dev/null | sed 's/^/    | /'
    failures=$((failures + 1))
}
screen() { T capture-pane -p -t "$pane"; }

# The character at a 1-based row and column.
char_at() {
    local line
    line=$(screen | sed -n "${1}p")
    printf '%s' "${line:$(($2 - 1)):1}"
}

# Waits for a text on the screen, for $wait_seconds or the seconds given second.
wait_for() { wait_on "$pane" "$1" "${2:-$wait_seconds}"; }

# Waits for a text to leave the screen.
wait_gone() { wait_off "$pane" "$1" "$wait_seconds"; }

wait_until() {  # a command, tried for $wait_seconds
    for _ in $(seq $((wait_seconds * 20))); do
        eval "$1" && return 0
        sleep 0.05
    done
    return 1
}
