#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A data folder named with --data or GRILOU_DATA is taken as it is: files
# missing in it end the game with its own fatal errors, the first stage's
# included; only a path that is not a folder is refused before the game.
#
# usage: data_folder.sh GRILOU DATA_DIR
set -u
grilou=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'screen\nkey esc\nwait 1\n' >"$work/run.script"
cp -r "$data" "$work/no-stages" && rm -r "$work/no-stages/stages"
cp -r "$data" "$work/no-first-stage" && rm "$work/no-first-stage/stages/st1.ach"

failures=0
# name | expected status | text the output must hold | GRILOU_DATA | arguments
check() {
    local name=$1 want=$2 text=$3 environment=$4
    shift 4
    local out status
    out=$(GRILOU_DATA=$environment "$grilou" "$@" --script "$work/run.script" 2>&1) && status=0 || status=$?
    if [ "$status" != "$want" ] || [[ "$out" != *"$text"* ]]; then
        echo "FAIL $name: status $status (expected $want), output: $out"
        failures=$((failures + 1))
    fi
}
check "no stages/ folder" 1 "end fatal Chemin d'accès introuvable" "" --data "$work/no-stages"
check "no first stage" 1 "end fatal Fichier non trouvé" "" --data="$work/no-first-stage"
check "no first stage, GRILOU_DATA" 1 "end fatal Fichier non trouvé" "$work/no-first-stage"
check "the whole data" 0 "end esc" "$work/no-first-stage" --data "$data"
check "a file" 2 "$work/run.script (donné par --data) n'est pas un dossier" "" --data "$work/run.script"
check "nothing there" 2 "$work/none (donné par GRILOU_DATA) n'est pas un dossier" "$work/none"

[ "$failures" -eq 0 ] || exit 1
echo "all data folder checks passed"
