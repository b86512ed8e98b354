#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The language of the locale: with neither --lang nor a lang setting, the
# game in a real terminal (tmux) opens its pause menu in the locale's
# language when it is English, in French when it is another; the script
# mode stays French whatever the locale, so that a script plays the same
# everywhere.
# usage: locale_terminal.sh PROGRAM DATA_DIR
# Exits 77 (skipped) when tmux is not installed.
set -u
socket="grilou-locale-test-$$"
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
program=$1
data=$2
export LC_ALL=C.UTF-8  # tmux's own client; the game is given its own locale below

# The game's environment: only LANG names a locale.
in_locale() { printf '%q ' env -u LANGUAGE -u LC_ALL -u LC_MESSAGES "LANG=$1" "${@:2}"; }

# locale | what the pause menu shows
while read -r locale menu; do
    fail_context=$locale
    stop_server
    T new-session -d -s g -x 100 -y 30 \
        "$(in_locale "$locale" TERM=tmux-256color "$program" --data "$data" --mute --no-config); exec sleep 600" ||
        { fail "tmux did not start"; continue; }
    wait_for "☻" || { fail "the game did not start"; continue; }
    T send-keys -t g Enter
    wait_for "$menu" || fail "no \"$menu\" in the pause menu"
    T send-keys -t g Escape
done <<'CASES'
en_US.UTF-8 SAVE A GAME
de_DE.UTF-8 SAUVEGARDER UNE PARTIE
CASES

fail_context="script mode"
printf 'wait 1\nkey enter\nwait 1\nscreen\n' >"$work/pause.script"
answers=$(eval "$(in_locale en_US.UTF-8 "$program" --data "$data" --script "$work/pause.script")" 2>&1)
grep -q "SAUVEGARDER UNE PARTIE" <<<"$answers" || fail "the script mode is not French: $answers"

[ "$failures" -eq 0 ] || exit 1
echo "the locale's language checked"
