# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private virtual X server on a display number it picks itself, so
# that tests running side by side never fight over one. Source it, then call
#   start_xvfb WIDTHxHEIGHTxDEPTH LOGFILE
# which sets DISPLAY and xvfb_pid (the caller kills it on exit), or returns 1
# with the server's log on standard output when it could not start.
#   xvfb_scratch
# makes $work, a scratch folder, and on exit ends the game ($game_pid, when
# the caller sets it) and the server, then removes the folder.

start_xvfb() {
    local geometry=$1 log=$2 fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo" || return 1
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
    xvfb_pid=$!
    # The server writes its display number on descriptor 3 once it listens.
    number=$(timeout 10 head -n 1 "$fifo")
    rm -f "$fifo"
    if [ -z "$number" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb did not start"
        cat "$log"
        xvfb_pid=
        return 1
    fi
    export DISPLAY=":$number"
}

xvfb_scratch() {
    work=$(mktemp -d)
    xvfb_pid=
    game_pid=
    trap xvfb_cleanup EXIT
}
# Never stops half-way, even under set -e: a game that has already ended
# must not leave the server running.
xvfb_cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
