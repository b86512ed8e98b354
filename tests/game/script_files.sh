#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The script mode and the files around it: a script that is a folder, missing
# or unreadable exits 2 with a message; answers that cannot be written
# (standard output on the full device) exit 1 with a message on standard
# error; a save past the file-size limit fails with a message on screen
# instead of killing the game with SIGXFSZ.
#
# usage: script_files.sh GRILOU DATA_DIR
set -u
grilou=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
printf 'screen\nkey esc\nwait 1\n' >"$work/ok.script"
cp "$work/ok.script" "$work/locked.script"
chmod 000 "$work/locked.script"

# Root reads any file: run the unreadable case as an unprivileged user, with
# a copy of the game and its data in the scratch folder, which that user can
# reach (the build may sit in root's own home, mode 0700).
as_player=("$grilou")
player_data=$data
if [ "$(id -u)" -eq 0 ]; then
    cp "$grilou" "$work/grilou"
    cp -r "$data" "$work/data"
    chmod -R a+rX "$work/grilou" "$work/data"
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups "$work/grilou")
    player_data=$work/data
fi

failures=0
# name | expected status | expected text on standard error | command
check() {
    local name=$1 want=$2 message=$3
    shift 3
    local err status
    err=$("$@" 2>&1 >/dev/null) && status=0 || status=$?
    if [ "$status" != "$want" ] || [[ "$err" != *"$message"* ]]; then
        echo "FAIL $name: status $status (expected $want), stderr: $err"
        failures=$((failures + 1))
    fi
}
printf 'key enter enter\ntype limited\nkey enter\nwait 2\nscreen\nkey x\nwait 2\nkey esc\nwait 1\n' >"$work/save.script"
# The answers go through a pipe, which the file-size limit does not cover.
save_under_limit() {
    (cd "$work" && bash -c 'ulimit -f 0; exec "$@"' - "$grilou" --data "$data" --script save.script | cat >"$work/save.out"
     exit "${PIPESTATUS[0]}")
}
answers_to_full() { "$grilou" --data "$data" --script "$work/ok.script" >/dev/full; }

check "folder" 2 "est un dossier" "$grilou" --data "$data" --script "$work"
check "missing" 2 "No such file" "$grilou" --data "$data" --script "$work/none.script"
check "unreadable" 2 "Permission denied" "${as_player[@]}" --data "$player_data" --script "$work/locked.script"
check "full device" 1 "cannot write the answers: No space left on device" answers_to_full
check "readable" 0 "" "$grilou" --data "$data" --script "$work/ok.script"
check "save past the file-size limit" 0 "" save_under_limit
if ! grep -q "^end esc" "$work/save.out" || ls -A "$work" | grep -q "limited\|save-"; then
    echo "FAIL save past the file-size limit: the game did not go on, or a file was left: $(ls -A "$work")"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "all script file checks passed"
