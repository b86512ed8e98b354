#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game heard for real: grilou --speech in a terminal (tmux) speaks through
# a speech-dispatcher of its own, with espeak-ng, into a private PulseAudio
# null sink: the mother's first talk gives sound there, and so does F1
# (where am I) once the talks are over. Then the server is killed in the
# middle of the game: the game answers the next keys (F1, whose text can no
# longer be sent, then the pause menu), speaks again once a server is back,
# ends with status 0 and says once, after the game, that the voice went
# silent. The test's
# servers have their own runtime folder, socket and configuration, never
# the machine's.
#
# usage: speechd_sound.sh PROGRAM [BUILT_WITH_SPEECH]
# Exits 77 (skipped) when speech-dispatcher, its espeak-ng module,
# PulseAudio or tmux is missing, or when BUILT_WITH_SPEECH is "no".
set -u
socket="grilou-speech-test-$$"
wait_seconds=10
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
# shellcheck source=../support/private_pulse.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/private_pulse.sh"
program=$(realpath "$1")
export LC_ALL=C.UTF-8
if [ "${2:-yes}" = no ]; then
    echo "grilou was built without speech (libspeechd-dev was missing): skipped"
    exit 77
fi

for tool in speech-dispatcher pulseaudio pactl parec; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done
module=$(ls /usr/lib/speech-dispatcher-modules/sd_espeak-ng /usr/lib/*/speech-dispatcher-modules/sd_espeak-ng \
    2>/dev/null | head -n 1)
if [ -z "$module" ] || [ ! -e /etc/speech-dispatcher/modules/espeak-ng.conf ]; then
    echo "speech-dispatcher's espeak-ng module is not installed: skipped"
    exit 77
fi
"$program" --help | grep -q -- --speech || { echo "FAIL: $program has no --speech"; exit 1; }

export XDG_CONFIG_HOME="$work/config"  # none of the player's settings
export XDG_STATE_HOME="$work/state"    # the game's log, not the player's
unset DISPLAY

speechd_pid=""
parec_pid=""
stop_servers() {
    [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null
    [ -n "$speechd_pid" ] && kill "$speechd_pid" 2>/dev/null
    stop_pulse
    stop_server
    rm -rf "$work"
}
trap stop_servers EXIT

# The sink, then the speech server's socket, in the test's own runtime folder.
start_pulse "$work/run" || { echo "FAIL: no sink to hear the speech in"; exit 1; }
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"

# speech-dispatcher's own configuration: espeak-ng, French, into that sink.
mkdir -p "$work/speechd/modules" "$work/speechd-log"
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$work/speechd/modules/"
cat >"$work/speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speechd-log"
AudioOutputMethod "pulse"
AudioPulseServer "$PULSE_SERVER"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
CONF
start_speechd() {
    rm -f "$work/speechd.pid"
    speech-dispatcher -d -c unix_socket -S "$XDG_RUNTIME_DIR/speechd.sock" -C "$work/speechd" \
        -P "$work/speechd.pid" -t 0 >"$work/speechd.out" 2>&1
    wait_until '[ -s "$work/speechd.pid" ] && [ -S "$XDG_RUNTIME_DIR/speechd.sock" ]' \
        || { echo "FAIL: speech-dispatcher did not start"; cat "$work/speechd.out"; exit 1; }
    speechd_pid=$(cat "$work/speechd.pid")
}
start_speechd

# Loudest sample of a recording (16-bit, one channel).
loudest() { od -An -td2 -v "$1" | tr -s ' ' '\n' | awk 'NF { v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'; }

T new-session -d -s g -x 100 -y 30 \
    "cd '$work' && '$program' --speech --mute 2>'$work/stderr'; echo \$? >'$work/status'; sleep 60"
HERO='☻'
wait_for "$HERO" || fail "the game did not start"
sleep 3  # the stage's name, spoken as it starts, is over

# Records the sink into $work/NAME.raw until stop_recording.
start_recording() {
    parec -d nul.monitor --format=s16le --channels=1 --rate=16000 --raw >"$work/$1.raw" &
    parec_pid=$!
}
stop_recording() {
    kill "$parec_pid"
    wait "$parec_pid" 2>/dev/null
    parec_pid=""
}
# A second of the sink as it is into QUIET, then SOUND until stop_recording.
quiet_then_record() {
    start_recording "$1"
    sleep 1
    stop_recording
    start_recording "$2"
}

quiet_then_record before talk
# To the mother: her first line is typed out in 1.4 s, then spoken.
T send-keys -t g Down Down Right Right Right Right Right Right Right Right Right Up
wait_for "TA MERE" || fail "the mother's talk did not open"
sleep 4
stop_recording

# The two talks to their end, then F1 in the quiet after them.
T send-keys -t g Enter Enter Enter Enter Enter Enter
wait_for "GRILOU:" 10 || fail "the hero's answer did not come"
wait_gone "GRILOU:" || fail "the talks did not end"
sleep 4
quiet_then_record after where
T send-keys -t g F1
sleep 3
stop_recording

quiet=$(loudest "$work/before.raw")
talk=$(loudest "$work/talk.raw")
after=$(loudest "$work/after.raw")
where=$(loudest "$work/where.raw")
echo "loudest sample: $quiet before the talk, $talk during it; $after after the talks, $where after F1"
[ "$quiet" -lt 300 ] || fail "the sink was not quiet before the talk ($quiet)"
[ "$talk" -gt 3000 ] || fail "the talk gave no sound ($talk)"
[ "$after" -lt 300 ] || fail "the sink was not quiet after the talks ($after)"
[ "$where" -gt 3000 ] || fail "F1 gave no sound ($where)"
screen | grep -qF "$HERO" || fail "F1 reached the game"
grep -q "pas de voix" "$work/stderr" && fail "the game found no speech: $(cat "$work/stderr")"

# The server goes away mid-game; the game plays on without it.
kill "$speechd_pid"
wait_until '! kill -0 "$speechd_pid" 2>/dev/null' || fail "speech-dispatcher did not stop"
speechd_pid=""
T send-keys -t g F1
sleep 0.5
T send-keys -t g Enter
wait_for "SAUVEGARDER" || fail "the game did not answer Enter once the server was gone"
# A server that comes back is spoken through again, a few seconds on.
start_speechd
sleep 6
quiet_then_record gone back
T send-keys -t g Down
sleep 3
stop_recording
back=$(loudest "$work/back.raw")
echo "loudest sample once the server came back: $back"
[ "$back" -gt 3000 ] || fail "the menu gave no sound once the server came back ($back)"
T send-keys -t g Escape
wait_until '[ -s "$work/status" ]' || fail "the game did not end after Esc"
status=$(cat "$work/status" 2>/dev/null)
[ "$status" = 0 ] || fail "the game ended with status $status once the server was gone"
lost=$(grep -c "la voix s'est tue" "$work/stderr")
[ "$lost" = 1 ] || fail "the lost server was said $lost times: $(cat "$work/stderr")"
grep -q "la voix s'est tue" "$XDG_STATE_HOME/grilou/grilou.log" 2>/dev/null || fail "the log does not hold the lost server"
[ "$failures" -eq 0 ] || exit 1
echo "ok"
