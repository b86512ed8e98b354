#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile scripts, recordings, options and settings, each with the exit
# status it must give and what standard error must show: a line past 64 KiB
# and the zero device are bad lines, read without growing; a bad line, an
# option value, a file name or a setting holding terminal commands is shown
# escaped and cut short; a recording to a pipe, a device or a folder is
# refused at once; a recording cut short by the file-size limit makes the
# exit status 1; a recording (a script that begins with a recording's first
# line) holding a "shot" line is refused, and the file it names is left as
# it was.
#
# usage: hostile_recordings.sh GRILOU DATA_DIR
set -u
grilou=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

longest=$(head -c 65535 /dev/zero | tr '\0' 'x')
printf '#%s\nkey esc\nwait 1\n' "$longest" >longest.script       # exactly 65,536 bytes
printf '#%sx\nkey esc\nwait 1\n' "$longest" >too-long.script     # one more
printf 'screen\n\033]2;pwned\007\033[2Jfake$ \n' >control.script
{ printf 'unknown'; head -c 1000000 /dev/zero | tr '\0' 'y'; printf '\n'; } | head -c 60000 >wide.script
printf '\n' >>wide.script
printf 'key esc\nwait 1\n' >ok.script
mkfifo pipe.rec
mkdir folder.rec
printf 'notes\n' >victim.txt
printf '# grilou 1.0 recording, --clock 12:00:00.00\nshot victim.txt\nkey esc\n' >shot.rec

failures=0
# name | expected status | text standard error must hold | command...
check() {
    local name=$1 want=$2 message=$3
    shift 3
    # Standard error through a pipe, which no file-size limit covers.
    local err status
    err=$(timeout 20 "$@" 2>&1 >/dev/null </dev/null) && status=0 || status=$?
    printf '%s\n' "$err" >"$work/err"
    if [ "$status" != "$want" ] || [[ "$err" != *"$message"* ]]; then
        echo "FAIL $name: status $status (expected $want), stderr: $(head -c 300 "$work/err" | cat -v)"
        failures=$((failures + 1))
    fi
    # Nothing from outside reaches the terminal raw, nor at length (the
    # message is the first line; the pointer to --help may follow it).
    if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$work/err" || [ "$(head -n 1 "$work/err" | wc -c)" -gt 300 ]; then
        echo "FAIL $name: standard error holds control bytes or is long: $(head -c 300 "$work/err" | cat -v)"
        failures=$((failures + 1))
    fi
}
under_size_limit=(bash -c 'ulimit -f 0; exec "$@"' -)

check "a line of 65,536 bytes" 0 "" "$grilou" --data "$data" --script longest.script
check "a line of 65,537 bytes" 2 "script line 1: longer than 65536 bytes" "$grilou" --data "$data" --script too-long.script
check "the zero device" 2 "script line 1: longer than 65536 bytes" "$grilou" --data "$data" --script /dev/zero
check "terminal commands in a bad line" 2 'unknown command "\x1b]2;pwned\x07\x1b[2Jfake$"' \
    "$grilou" --data "$data" --script control.script
check "a wide bad line" 2 "script line 1: unknown command \"unknownyyy" "$grilou" --data "$data" --script wide.script
check "terminal commands in an option" 2 'pas \x1b[2J' "$grilou" --volume $'\e[2J'
check "terminal commands in a file name" 2 'le script \x1b]2;x\x07 :' "$grilou" --data "$data" --script $'\e]2;x\a'
check "terminal commands in the settings file's name" 2 'le fichier de réglages \x1b]2;x\x07 :' "$grilou" --config $'\e]2;x\a'
printf '[keys]\ndown = \033[2J\n' >keys.ini
check "terminal commands in a setting" 2 '"\x1b[2J" n'"'"'est pas une touche' "$grilou" --data "$data" --config keys.ini --script ok.script
check "recording to a pipe" 2 "impossible d'écrire l'enregistrement pipe.rec : est un tube" \
    "$grilou" --data "$data" --script ok.script --record pipe.rec
check "recording to a device" 2 "impossible d'écrire l'enregistrement /dev/full : est un périphérique" \
    "$grilou" --data "$data" --script ok.script --record /dev/full
check "recording to a folder" 2 "impossible d'écrire l'enregistrement folder.rec : est un dossier" \
    "$grilou" --data "$data" --script ok.script --record folder.rec
check "recording past the file-size limit" 1 "l'enregistrement cut.rec n'a pas pu être écrit en entier" \
    "${under_size_limit[@]}" "$grilou" --data "$data" --script ok.script --record cut.rec
check "a recording's shot line" 2 "script line 2: shot: a recording writes no file" \
    "$grilou" --data "$data" --script shot.rec
[ "$(cat victim.txt)" = notes ] || { echo "FAIL: the recording's shot line wrote victim.txt"; failures=$((failures + 1)); }
# A played game refuses its recording before it takes the terminal: with no
# terminal at all, the recording is what it speaks of.
check "a played game's recording to a pipe" 2 "impossible d'écrire l'enregistrement pipe.rec : est un tube" \
    "$grilou" --data "$data" --mute --record pipe.rec

[ "$failures" -eq 0 ] || exit 1
echo "all hostile recordings refused"
