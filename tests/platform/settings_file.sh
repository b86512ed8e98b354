#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings file, run against the game itself: which file is read, the
# command line over it, a bad line, an unknown key, --no-config and the
# script mode, which reads none unless --config names one. --print-config
# shows the settings in force.
#
# usage: settings_file.sh GRILOU
set -u
grilou=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config/grilou" "$work/xdg/grilou"
printf 'volume = 30\nfoo = 1\nfoo = 2\n' >"$work/home/.config/grilou/grilou.ini"
printf 'mute = true\n' >"$work/xdg/grilou/grilou.ini"
printf 'volume = 30\nvolume = loud\n' >"$work/bad.ini"
printf 'data = %s/nowhere\n' "$work" >"$work/nodata.ini"
printf 'key esc\nwait 1\n' >"$work/esc.script"

failures=0
# name | status | text standard output holds | text standard error holds | command...
check() {
    local name=$1 want=$2 out_text=$3 err_text=$4
    shift 4
    local out status
    out=$(cd "$work" && env -u XDG_CONFIG_HOME HOME="$work/home" "$@" 2>"$work/err") && status=0 || status=$?
    local err
    err=$(cat "$work/err")
    if [ "$status" != "$want" ] || [[ "$out" != *"$out_text"* ]] || [[ "$err" != *"$err_text"* ]]; then
        echo "FAIL $name: status $status (expected $want)"
        echo "  standard output: $out" | head -5
        echo "  standard error: $err"
        failures=$((failures + 1))
    fi
}

check "the file only" 0 $'\nvolume = 30\n' "grilou.ini:2: réglage inconnu foo, ignoré" "$grilou" --print-config
# The file holds foo twice: it is said once.
[ "$(grep -c "réglage inconnu" "$work/err")" = 1 ] || { echo "FAIL: an unknown key not said once"; failures=$((failures + 1)); }
check "the command line over the file" 0 $'\nvolume = 70\n' "" "$grilou" --volume 70 --print-config
check "XDG_CONFIG_HOME" 0 $'\nmute = true\n' "" env XDG_CONFIG_HOME="$work/xdg" "$grilou" --print-config
check "--no-config" 0 $'\n# volume = 50\n' "" "$grilou" --no-config --print-config
check "--config" 0 $'\nmute = true\n' "" "$grilou" --config "$work/xdg/grilou/grilou.ini" --print-config
check "a bad line" 2 "" "bad.ini:2: --volume demande un nombre de 0 à 100, pas loud" "$grilou" --config bad.ini
check "a missing --config" 2 "" "impossible de lire le fichier de réglages missing.ini" "$grilou" --config missing.ini
check "--config with --no-config" 2 "" "ne vont pas ensemble" "$grilou" --config bad.ini --no-config
# The player's file would send the game to a folder without data: the
# script mode does not read it, and reads it when --config names it.
cp "$work/nodata.ini" "$work/home/.config/grilou/grilou.ini"
check "the script mode reads none" 0 "end esc" "" "$grilou" --script esc.script
check "the script mode with --config" 2 "" "nowhere" "$grilou" --script esc.script --config nodata.ini

# What --print-config writes reads back as the same settings.
printf 'mute = on\nsaves = /tmp/s\n[keys]\nup = w k\nenter = space\n' >"$work/round.ini"
(cd "$work" && "$grilou" --config round.ini --print-config >printed.ini && "$grilou" --config printed.ini --print-config |
    cmp -s - printed.ini && grep -qx 'up = w k' printed.ini) || {
    echo "FAIL: the printed settings do not read back the same"
    failures=$((failures + 1))
}

[ "$failures" -eq 0 ] || exit 1
echo "all settings checks passed"
