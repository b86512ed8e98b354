# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks that play sound: a private PulseAudio server
# whose null sink "nul" plays at the pace of a sound card (its monitor
# "nul.monitor" records what was played), in a fresh XDG_RUNTIME_DIR.
#
#   private_pulse_folder NAME   makes $work (mode 700) and points XDG_RUNTIME_DIR at it
#   private_pulse_start         starts the server there and waits until it answers
# The caller removes $work and runs `pulseaudio --kill` when done.

private_pulse_folder() {
    work=$(mktemp -d "/tmp/$1.XXXXXX")
    chmod 700 "$work"
    XDG_RUNTIME_DIR=$work
    export XDG_RUNTIME_DIR
    unset PULSE_SERVER
}

private_pulse_start() {
    pulseaudio -n --daemonize --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
        --load="module-null-sink sink_name=nul" --load=module-native-protocol-unix
    for _ in 1 2 3 4 5 6 7 8 9 10; do pactl info >/dev/null 2>&1 && break; sleep 0.2; done
}
