# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the bench scripts (POSIX sh and bash alike).

# Prints PATH, which must exist, as an absolute path: a folder or file given
# relative to where the script was started from still holds after a cd.
absolute() {
    if [ -d "$1" ]; then
        (cd "$1" && pwd)
    elif [ -e "$1" ]; then
        printf '%s/%s\n' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"
    else
        echo "$1: no such file or folder" >&2
        return 1
    fi
}

# Runs the caller's `cleanup` function on every way out: the end, an error,
# Ctrl-C, a kill or a hang-up (a trapped signal then ends the script, which
# runs the exit trap once). The cleanup runs to its end even where one of
# its steps fails (a process that is already gone, say).
cleanup_on_exit() {
    trap 'set +e; [ -n "${sleeper:-}" ] && kill "$sleeper" 2>/dev/null; cleanup' EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# Sleeps SECONDS in a way a signal interrupts at once (the shell runs a trap
# only once its foreground command is over, and `wait` is over at a signal).
pause_for() {
    sleep "$1" &
    sleeper=$!
    wait "$sleeper"
    sleeper=
}

# Voluntary context switches of every thread of process PID so far: each is
# a wake-up after the thread slept (a spinning thread makes almost none).
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%.0f\n", s }'
}
