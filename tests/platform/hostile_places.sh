#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile places for the files the game writes or reads beside the saves:
# the log (a played game in tmux that ends on a fatal error, which it logs),
# the settings file and the script mode's shot. Each row puts one thing at
# the file's place (a pipe, a link to a victim file, a folder, a huge sparse
# file, a relative XDG or HOME folder, a file-size limit), runs the game in
# an empty working folder and checks that it ends within seconds with the
# status it must give, that the victim is unchanged, and that nothing was
# left in the working folder.
#
# usage: hostile_places.sh GRILOU DATA_DIR
set -u
socket="grilou-hostile-$$"
wait_seconds=10
# shellcheck source=../support/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_session.sh"
grilou=$(realpath "$1")
data=$(realpath "$2")
export LC_ALL=C.UTF-8
unset XDG_STATE_HOME XDG_CONFIG_HOME

victim="$work/victim.txt"
printf 'precious\n' >"$victim"
mkdir "$work/empty-data"  # no stages: the game's fatal error, which is logged
home="$work/home"

row=0
# Runs "$@" in a fresh, empty working folder, with the environment's HOME
# and state folder under $work; then checks the status, standard error, the
# victim and the working folder. The row's setup has made what it needs.
#   expect NAME STATUS ERROR_TEXT -- COMMAND...
expect() {
    local name=$1 want=$2 said=$3
    shift 4
    local status err
    err=$(cd "$cwd" && timeout 20 "$@" 2>&1 >/dev/null </dev/null) && status=0 || status=$?
    verdict "$name" "$status" "$want" "$said" "$err"
}
verdict() {
    local name=$1 status=$2 want=$3 said=$4 err=$5
    if [ "$status" != "$want" ] || [[ "$err" != *"$said"* ]]; then
        echo "FAIL $name: status $status (expected $want), standard error: $(printf '%s' "$err" | head -c 300)"
        failures=$((failures + 1))
    fi
    printf 'precious\n' | cmp -s - "$victim" || { echo "FAIL $name: the victim changed"; failures=$((failures + 1)); }
    local left
    left=$(ls -A "$cwd")
    [ -z "$left" ] || { echo "FAIL $name: left in the working folder: $left"; failures=$((failures + 1)); }
}
# A fresh working folder and a fresh home for the next row.
next_row() {
    row=$((row + 1))
    cwd="$work/cwd-$row"
    rm -rf "$cwd" "$home"
    mkdir -p "$cwd" "$home/.config/grilou" "$home/.local/state/grilou"
}

# --- The log: a played game shows its fatal error, a key ends it, and the
# message goes to standard error and the log.
logged_game() {  # NAME STATUS ERROR_TEXT [ENV=VALUE...] [-- ulimit -f N]
    local name=$1 want=$2 said=$3
    shift 3
    local limit=unlimited
    if [ "${1:-}" = limit ]; then
        limit=$2
        shift 2
    fi
    pane="row$row"
    rm -f "$work/status" "$work/err"
    # Standard error through a pipe, which no file-size limit covers; the
    # screen on the terminal, as fd 3.
    T new-session -d -s "$pane" -x 100 -y 30 \
        "cd '$cwd' && exec 3>&1 && { env HOME='$home' $* bash -c 'ulimit -f $limit; \
        exec timeout --foreground 20 \"\$0\" --data \"\$1\" --mute' '$grilou' '$work/empty-data' 2>&1 1>&3; \
        echo \$? >'$work/status'; } | cat >'$work/err'"
    wait_for "Appuyez sur une touche" || echo "    (row $name: the fatal error was not seen)"
    T send-keys -t "$pane" Enter
    wait_until '! T has-session -t "$pane" 2>/dev/null' || T kill-session -t "$pane" 2>/dev/null
    verdict "log: $name" "$(cat "$work/status" 2>/dev/null || echo none)" "$want" "$said" "$(cat "$work/err" 2>/dev/null)"
}
log="$home/.local/state/grilou/grilou.log"
not_a_file="n'est pas un fichier ordinaire"

next_row
mkfifo "$log"
logged_game "a pipe" 1 "$not_a_file"
next_row
ln -s "$victim" "$log"
logged_game "a link to a victim" 1 "$not_a_file"
next_row
mkdir "$log"
logged_game "a folder" 1 "$not_a_file"
next_row
printf 'old\n' >"$log"
truncate -s 2G "$log"
logged_game "a huge sparse file" 1 "Chemin d'accès introuvable"
size=$(stat -c %s "$log")
[ "$size" -le 65536 ] && grep -q "Chemin d'accès introuvable" "$log" || {
    echo "FAIL log: the huge log was not cut down to the new line ($size bytes)"
    failures=$((failures + 1))
}
next_row
logged_game "a relative XDG_STATE_HOME" 1 "Chemin d'accès introuvable" XDG_STATE_HOME=state
grep -q "Chemin d'accès introuvable" "$log" || { echo "FAIL log: not logged under HOME"; failures=$((failures + 1)); }
next_row
logged_game "a file-size limit" 1 "Chemin d'accès introuvable" limit 0

# --- The settings file: only a plain file of 64 KiB at most is read, never
# waited on; a relative folder is not looked into.
settings="$home/.config/grilou/grilou.ini"
next_row
mkfifo "$settings"
expect "settings: a pipe at the default path" 2 "$not_a_file" -- env HOME="$home" "$grilou" --print-config
next_row
mkfifo "$work/pipe.ini"
expect "settings: a pipe given" 2 "$not_a_file" -- "$grilou" --config "$work/pipe.ini" --print-config
next_row
printf 'volume = 30\n' >"$work/read.ini"
ln -s "$work/read.ini" "$settings"
expect "settings: a link, read" 0 "" -- env HOME="$home" "$grilou" --print-config
next_row
expect "settings: a link to a victim given" 2 "victim.txt:1: pas un réglage" -- "$grilou" --config "$victim"
next_row
mkdir -p "$settings"
expect "settings: a folder" 2 "est un dossier" -- env HOME="$home" "$grilou" --print-config
next_row
expect "settings: a device" 2 "$not_a_file" -- "$grilou" --config /dev/zero
next_row
truncate -s 2G "$settings"
expect "settings: a huge sparse file" 2 "dépasse 65536 octets" -- env HOME="$home" "$grilou" --print-config
next_row
# A relative config folder would be the working folder's: a bad file
# planted there must not be read.
mkdir -p "$work/planted/grilou"
printf 'volume = loud\n' >"$work/planted/grilou/grilou.ini"
expect "settings: a relative XDG_CONFIG_HOME" 0 "" -- \
    env HOME="$home" XDG_CONFIG_HOME=../planted "$grilou" --print-config
next_row
expect "settings: a file-size limit" 0 "" -- bash -c 'ulimit -f 0; exec "$@"' - env HOME="$home" "$grilou" --print-config

# --- shot: the script mode's picture, written as a save is.
shot() {  # NAME STATUS ERROR_TEXT TARGET [limit]
    local name=$1 want=$2 said=$3 target=$4
    printf 'shot %s\nkey esc\n' "$target" >"$work/shot.script"
    if [ "${5:-}" = limit ]; then
        expect "shot: $name" "$want" "$said" -- bash -c 'ulimit -f 1; exec "$@"' - \
            "$grilou" --data "$data" --saves "$work/saves" --script "$work/shot.script"
    else
        expect "shot: $name" "$want" "$said" -- "$grilou" --data "$data" --saves "$work/saves" --script "$work/shot.script"
    fi
}
next_row
mkfifo "$work/pipe.png"
shot "a pipe" 2 "not a plain file" "$work/pipe.png"
[ -p "$work/pipe.png" ] || { echo "FAIL shot: the pipe was removed"; failures=$((failures + 1)); }
next_row
ln -sf "$victim" "$work/link.png"
shot "a link to a victim" 0 "" "$work/link.png"
[ -f "$work/link.png" ] && [ ! -L "$work/link.png" ] || { echo "FAIL shot: the link was not replaced"; failures=$((failures + 1)); }
next_row
mkdir "$work/folder.png"
shot "a folder" 2 "access denied" "$work/folder.png"
next_row
truncate -s 2G "$work/huge.png"
shot "a huge sparse file" 0 "" "$work/huge.png"
[ "$(stat -c %s "$work/huge.png")" -lt 100000 ] || { echo "FAIL shot: the huge file was not replaced"; failures=$((failures + 1)); }
next_row
printf 'shot %s\nkey esc\n' "$work/home.png" >"$work/shot.script"
expect "shot: a relative HOME" 0 "" -- env HOME=home XDG_CONFIG_HOME=config XDG_STATE_HOME=state \
    "$grilou" --data "$data" --script "$work/shot.script"
next_row
printf 'old picture\n' >"$work/old.png"
shot "a file-size limit" 2 "past the file-size limit" "$work/old.png" limit
printf 'old picture\n' | cmp -s - "$work/old.png" || { echo "FAIL shot: the old file was cut"; failures=$((failures + 1)); }
ls -A "$work" | grep -q '^\.grilou-save-' && { echo "FAIL shot: a temporary file was left"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "every hostile place ended at once, the victim unchanged, nothing left behind"
