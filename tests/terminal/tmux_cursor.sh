#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The terminal's cursor shape: where terminfo can say it (Ss and Se), the game
# asks for a blinking underline once it has the terminal and gives the
# terminal its own cursor back on the way out, by Esc or by a signal; where
# terminfo cannot, it sends neither. The bytes are read as the game wrote
# them, through tmux's pipe-pane.
#
# usage: tmux_cursor.sh PROGRAM DATA_DIR
# Exits 77 (skipped) when tmux or tput is not installed.
set -u
socket="grilou-cursor-test-$$"
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
command -v tput >/dev/null 2>&1 || { echo "tput is not installed: skipped"; exit 77; }
program=$1
data=$2
export LC_ALL=C.UTF-8
export XDG_CONFIG_HOME="$work/config"  # none of the player's settings
underline=$(tput -T tmux-256color Ss 3)
own=$(tput -T tmux-256color Se)
[ -n "$underline" ] && [ -n "$own" ] || { echo "tmux-256color has no Ss or Se here: skipped"; exit 77; }

# The program starts only once pipe-pane is on, so that its first bytes are kept.
cat >"$work/run.sh" <<'SCRIPT'
out=$1; shift
while [ ! -e "$out/go" ]; do sleep 0.05; done
"$@"
echo "$?" >"$out/status"
exec sleep 600
SCRIPT

# Starts the game with the terminal type given and waits for the hero.
start() {
    fail_context=$1
    stop_server
    rm -f "$work/go" "$work/status" "$work/bytes"
    T new-session -d -s g -x 100 -y 30 "$(printf '%q ' env "TERM=$2" bash "$work/run.sh" "$work" "$program" \
        --data "$data" --mute)" || { fail "tmux did not start"; return 1; }
    T pipe-pane -t g -O "cat >>$(printf '%q' "$work/bytes")"
    touch "$work/go"
    wait_until 'screen | grep -q "☻"' || { fail "the hero never showed"; return 1; }
}
ended() { wait_until '[ -s "$work/status" ]' || fail "the game did not end"; }
bytes() { cat "$work/bytes" 2>/dev/null; }
game_pid() { ps -o pid= --ppid "$(T display -p -t g '#{pane_pid}')" | head -1 | tr -d ' '; }

for way in Escape TERM INT HUP; do
    start "$way" tmux-256color || continue
    case $(bytes) in *"$underline"*) ;; *) fail "no blinking underline asked for at start";; esac
    if [ "$way" = Escape ]; then T send-keys -t g Escape; else kill -"$way" "$(game_pid)"; fi
    ended
    # What was sent after the last request for the underline gives the cursor back.
    wait_until 'after=$(bytes); after=${after##*"$underline"}; [[ $after == *"$own"* ]]' ||
        fail "the terminal's own cursor not given back"
done

if start "no Ss in terminfo" linux; then
    T send-keys -t g Escape
    ended
    [[ $(bytes) == *$'\e['[0-9]' q'* ]] && fail "a cursor shape sent to a terminal that cannot take it"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all cursor checks passed"
