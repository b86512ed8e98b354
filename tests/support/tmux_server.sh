# SPDX-License-Identifier: GPL-3.0-or-later
# A tmux server of one's own, shared by the tmux tests (through
# tmux_session.sh) and the benches; POSIX sh and bash alike. It starts
# nothing and traps nothing: the script that sources it starts its sessions
# and calls stop_server on its way out.
#
# Set before the first call:
#   socket   the name of the private server (read at each call, so a script
#            may change it between runs)
#
# Gives: T (tmux on the private server, no configuration file), stop_server,
# pane_pid PANE, shows PANE TEXT, wait_on PANE TEXT SECONDS and
# wait_off PANE TEXT SECONDS.

T() { tmux -L "$socket" -f /dev/null "$@"; }

# Ends the server, and whatever its panes run, and removes its socket.
stop_server() {
    T kill-server >/dev/null 2>&1 || true  # none running, under set -e too
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
}

# The process a pane runs: the program itself when the pane's command execs it.
pane_pid() { T display -p -t "$1" '#{pane_pid}'; }

# Whether a pane's screen shows a text.
shows() { T capture-pane -p -t "$1" | grep -qF -- "$2"; }

# Waits up to SECONDS for a text to come on a pane's screen (wait_on) or to
# leave it (wait_off), looking every 50 ms.
wait_on() {
    tmux_tries=$(($3 * 20))
    while [ "$tmux_tries" -gt 0 ]; do
        shows "$1" "$2" && return 0
        sleep 0.05
        tmux_tries=$((tmux_tries - 1))
    done
    return 1
}
wait_off() {
    tmux_tries=$(($3 * 20))
    while [ "$tmux_tries" -gt 0 ]; do
        shows "$1" "$2" || return 0
        sleep 0.05
        tmux_tries=$((tmux_tries - 1))
    done
    return 1
}
