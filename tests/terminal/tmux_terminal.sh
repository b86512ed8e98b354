#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game (or the terminal demo) in a real terminal: tmux, 100x30, the 80x25
# screen centred in it. Reads the screen, presses keys, suspends, resizes,
# and ends the program by Esc, SIGTERM and SIGHUP, checking each time that the
# terminal is given back as it was: main screen, cursor shown, same stty modes.
#
# usage: tmux_terminal.sh --game|--demo PROGRAM [ARGUMENTS...]
# Exits 77 (skipped) when tmux is not installed.
set -u
runs=0
socket="grilou-tmux-test-$$-$runs"
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
[ $# -ge 2 ] || { echo "usage: $0 --game|--demo PROGRAM [ARGUMENTS...]"; exit 2; }
kind=$1
program=$2
shift 2
export LC_ALL=C.UTF-8

HERO='☻'
# The 80x25 screen in a 100x30 pane starts at row 3, column 11.
ROW0=3
COL0=11

# The pane runs the program between two snapshots of the terminal modes and
# then stays open, so its state can be read after the program has gone. Job
# control is on, as in an interactive shell, so that Ctrl-Z stops the program
# and "fg" (when the test says so) brings it back.
cat >"$work/run.sh" <<'SCRIPT'
out=$1; shift
set -m
trap : INT QUIT  # the shell itself stays when the program dies of these
stty -g >"$out/stty.before"
"$@"
status=$?
while [ "$status" -eq 148 ]; do
    stty -g >"$out/stty.stopped"
    while [ ! -e "$out/resume" ]; do sleep 0.05; done
    rm -f "$out/resume" "$out/stty.stopped"
    fg >/dev/null
    status=$?
done
echo "$status" >"$out/status"
stty -g >"$out/stty.after"
exec sleep 600
SCRIPT

# Starts the program in a fresh tmux session, the terminal type in $term.
launch() {
    fail_context=$1
    shift
    rm -f "$work"/status "$work"/stty.* "$work"/resume
    # A fresh tmux server for each run: a server still shutting down would
    # refuse the next session.
    stop_server
    runs=$((runs + 1))
    socket="grilou-tmux-test-$$-$runs"
    local cmd
    # shellcheck disable=SC2086  # $term may be two words: "-u TERM"
    cmd=$(printf '%q ' env $term COLORTERM=truecolor bash "$work/run.sh" "$work" "$program" "$@")
    T new-session -d -s g -x 100 -y 30 "$cmd" || { fail "tmux did not start"; return 1; }
}
term=TERM=tmux-256color
start() {
    launch "$@" || return 1
    wait_for_hero || { fail "the hero never showed"; return 1; }
}

display() { T display -p -t g "$1"; }
wait_for_hero() { wait_until 'screen | grep -q "$HERO"'; }

game_pid() { ps -o pid= --ppid "$(display '#{pane_pid}')" | grep -v "^ *$" | head -1 | tr -d ' '; }

# The cursor stands on the hero.
check_cursor_on_hero() {
    local x y
    read -r x y < <(display '#{cursor_x} #{cursor_y}')
    [ "$(char_at $((y + 1)) $((x + 1)))" = "$HERO" ] || fail "cursor at $x,$y is not on the hero"
    [ "$(display '#{cursor_flag}')" = 1 ] || fail "cursor hidden during play"
}

# The program has ended with the status given and left the terminal as it was.
check_ended() {
    wait_until '[ -s "$work/status" ] && [ -s "$work/stty.after" ]' || { fail "the program did not end"; return; }
    local status
    status=$(cat "$work/status")
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
    cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal modes not restored"
    [ "$(display '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "alternate screen or hidden cursor left: $(display '#{alternate_on} #{cursor_flag}')"
}

# --- Start, read the screen, an arrow, Esc ---
if ! start "start and Esc" "$@"; then
    echo "the program did not show its first screen: the other checks are not run"
    exit 1
fi
if true; then
    [ "$(display '#{alternate_on}')" = 1 ] || fail "not on the alternate screen"
    [ "$(char_at $((ROW0 + 1)) $((COL0 + 3)))" = "$HERO" ] || fail "hero not at row 2, column 4 of the screen"
    check_cursor_on_hero
    colored=$(T capture-pane -p -e -t g | sed -n "$((ROW0 + 1))p")
    case $colored in *"38;2;255;255;255m$HERO"*) ;; *) fail "hero not in white";; esac
    screen | sed -n "1,$((ROW0 - 1))p;$((ROW0 + 25)),30p" | grep -q '[^ ]' && fail "text outside the 80x25 screen"
    T send-keys -t g Right
    sleep 0.3
    check_cursor_on_hero
    T send-keys -t g Escape
    check_ended 0
fi

# --- Ctrl-Z gives the terminal back; fg draws the screen again ---
if start "suspend" "$@"; then
    T send-keys -t g C-z
    if wait_until '[ -s "$work/stty.stopped" ]'; then
        cmp -s "$work/stty.before" "$work/stty.stopped" || fail "terminal modes not restored while suspended"
        [ "$(display '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "terminal not given back on Ctrl-Z"
        touch "$work/resume"
        wait_until '[ "$(display "#{alternate_on}")" = 1 ] && screen | grep -q "$HERO"' || fail "screen not back after fg"
        check_cursor_on_hero
    else
        fail "Ctrl-Z did not stop the program"
    fi
    T send-keys -t g Escape
    check_ended 0
fi

# --- Too small a terminal: a message; large enough again: the game ---
if start "resize" "$@"; then
    T resize-window -t g -x 70 -y 20
    wait_until 'screen | grep -q "Agrandissez"' || fail "no message in a 70x20 terminal"
    screen | grep -q "$HERO" && fail "the game shows in a 70x20 terminal"
    T resize-window -t g -x 100 -y 30
    wait_until '[ "$(char_at $((ROW0 + 1)) $((COL0 + 3)))" = "$HERO" ]' || fail "the game did not come back at 100x30"
    T send-keys -t g Escape
    check_ended 0
fi

# --- Ended by signals, those the game otherwise uses and those it does not ---
for signal in TERM HUP INT QUIT USR1 USR2 ALRM PIPE XFSZ VTALRM; do
    if start "SIG$signal" "$@"; then
        kill -"$signal" "$(game_pid)"
        code=$((128 + $(kill -l "$signal")))
        check_ended "$code"
    fi
done

# --- A terminal type that cannot show the game: refused before the screen is taken ---
for term in "TERM=dumb" "-u TERM"; do
    if launch "$term" "$@"; then
        check_ended 2
        screen | grep -q "il faut un terminal qui" || fail "no message naming what is needed"
    fi
done
term=TERM=tmux-256color

# --- The picture screen (the demo shows a red band on "g") and back ---
if [ "$kind" = --demo ] && start "picture screen" "$@"; then
    T send-keys -t g g
    wait_until '[ "$(display "#{cursor_flag}")" = 0 ]' || fail "cursor shown on the picture screen"
    band=$(T capture-pane -p -e -t g | sed -n "$((ROW0 + 12))p")
    case $band in *"48;2;170;0;0m"*|*"38;2;170;0;0m█"*) ;; *) fail "no red band at row 13 of the picture";; esac
    screen | grep -q "$HERO" && fail "text screen still shown"
    T send-keys -t g g
    wait_until 'screen | grep -q "$HERO"' || fail "text screen not back"
    check_cursor_on_hero
    T send-keys -t g Escape
    check_ended 0
fi

# --- An exception nobody catches (the demo throws one on "x") ---
if [ "$kind" = --demo ] && start "uncaught exception" "$@"; then
    T send-keys -t g x
    check_ended 134
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all tmux checks passed ($kind)"
