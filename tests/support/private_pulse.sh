# SPDX-License-Identifier: GPL-3.0-or-later
# A PulseAudio server of one's own, shared by the tests and the benches that
# play sound; POSIX sh and bash alike. Its null sink "nul" plays at the pace
# of a sound card, and its monitor "nul.monitor" records what was played.
# The script that sources it starts the server and stops it on its way out
# (nothing here traps):
#
#   start_pulse FOLDER   makes FOLDER (mode 700) the runtime folder of the
#                        server and of every client started after it
#                        (XDG_RUNTIME_DIR and PULSE_SERVER, exported), starts
#                        the server there with its log in FOLDER/pulse.log,
#                        waits until it answers, makes "nul" the default
#                        sink and sets pulse_pid; or returns 1 with the log
#                        on standard output when the server did not start.
#   stop_pulse           ends that server, by its id, and waits until it has
#                        gone (so that FOLDER may then be removed); again is
#                        harmless.
#
# Needs pulseaudio and pactl (pulseaudio-utils).

pulse_pid=

start_pulse() {
    mkdir -p "$1" && chmod 700 "$1" || return 1
    XDG_RUNTIME_DIR=$(cd "$1" && pwd)
    PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
    export XDG_RUNTIME_DIR PULSE_SERVER
    pulse_log=$XDG_RUNTIME_DIR/pulse.log
    if pulseaudio -n --daemonize --exit-idle-time=-1 --log-target=file:"$pulse_log" \
        --load="module-null-sink sink_name=nul" --load=module-native-protocol-unix 2>>"$pulse_log"; then
        pulse_tries=50
        while [ "$pulse_tries" -gt 0 ]; do
            # The id first: a server that never answers is still ended by stop_pulse.
            [ -s "$XDG_RUNTIME_DIR/pulse/pid" ] && pulse_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
            if [ -n "$pulse_pid" ] && pactl info >/dev/null 2>&1; then
                pactl set-default-sink nul && return 0
                break
            fi
            sleep 0.1
            pulse_tries=$((pulse_tries - 1))
        done
    fi
    echo "PulseAudio did not start"
    cat "$pulse_log" 2>/dev/null
    return 1
}

stop_pulse() {
    [ -n "$pulse_pid" ] || return 0
    kill "$pulse_pid" 2>/dev/null || true  # a server already gone; the caller may run under set -e
    pulse_tries=50
    while [ "$pulse_tries" -gt 0 ] && kill -0 "$pulse_pid" 2>/dev/null; do
        sleep 0.1
        pulse_tries=$((pulse_tries - 1))
    done
    pulse_pid=
}
