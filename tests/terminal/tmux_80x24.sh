#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a standard 80x24 terminal under tmux: rows 1-24 of the screen
# fill the terminal, the colours follow terminfo (256 for tmux-256color when
# COLORTERM says nothing), an arrow whose bytes come slowly still walks when
# ESCDELAY allows it, and a fatal error ends on standard error with its file,
# and in the log file once the terminal is given back.
#
# usage: tmux_80x24.sh PROGRAM DATA_DIR
# Exits 77 (skipped) when tmux is not installed.
set -u
socket="grilou-80x24-$$"
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
program=$1
data=$2
export LC_ALL=C.UTF-8

# The pane runs the program with its standard error kept in a file, then
# stays open so its state can be read after the program has gone.
cat >"$work/run.sh" <<'SCRIPT'
out=$1; shift
"$@" 2>"$out/stderr"
echo $? >"$out/status"
exec sleep 600
SCRIPT
start() {
    rm -f "$work/status" "$work/stderr"
    # The socket goes too: a new session must not reach the server that is
    # still on its way out.
    stop_server
    T new-session -d -s g -x 80 -y 24 \
        "$(printf '%q ' env -u COLORTERM TERM=tmux-256color ESCDELAY=1000 XDG_STATE_HOME="$work/state" bash "$work/run.sh" "$work" "$program" "$@" --mute)"
}

# --- Play in 80x24 ---
start --data "$data"
if wait_until 'screen | grep -q "☻"'; then
    screen | grep -q "Agrandissez" && fail "80x24 refused"
    [ "$(char_at 2 4)" = "☻" ] || fail "the hero is not at row 2, column 4"
    [ "$(char_at 1 1)" = "█" ] || fail "row 1 is not the top of the house"
    case $(T capture-pane -p -e -t g | sed -n 2p) in
        *"38;5;231m☻"*) ;;
        *) fail "the hero is not in the 256-colour white of terminfo's tmux-256color" ;;
    esac
    # Esc, then the rest of a right arrow 0.3 s later: within ESCDELAY=1000.
    T send-keys -t g -l $'\e'
    sleep 0.3
    T send-keys -t g -l '[C'
    wait_until '[ "$(char_at 2 5)" = "☻" ]' || fail "a slow arrow did not walk"
    [ -e "$work/status" ] && fail "a slow arrow ended the game"
    T send-keys -t g Escape
    wait_until '[ -s "$work/status" ]' || fail "Esc did not end the game"
    [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null) after Esc"
else
    fail "the hero never showed at 80x24"
fi

# --- A fatal error: the screen says it, then standard error with the path ---
broken="$work/broken"
mkdir -p "$broken"
cp -r "$data/stages" "$data/midi" "$broken/"
mkdir "$broken/img"
start --data "$broken"
if wait_until 'screen | grep -q "Fichier non trouvé"'; then
    T send-keys -t g x
    wait_until '[ -s "$work/status" ]' || fail "the key after the fatal error did not end the game"
    [ "$(cat "$work/status" 2>/dev/null)" = 1 ] || fail "exit status $(cat "$work/status" 2>/dev/null) after a fatal error"
    want="grilou: Fichier non trouvé: $broken/img/perdu.bsv"
    [ "$(cat "$work/stderr")" = "$want" ] || fail "standard error holds '$(cat "$work/stderr")', not '$want'"
    logged=$(cat "$work/state/grilou/grilou.log" 2>/dev/null)
    [[ "$logged" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9:]{8}\ "${want#grilou: }"$ ]] ||
        fail "the log holds '$logged', not the dated '${want#grilou: }'"
else
    fail "no fatal error shown for a missing picture"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all 80x24 checks passed"
