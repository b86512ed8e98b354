#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game and its command line in English beside French:
#  - the whole recorded game with --lang en reaches the credits with the same
#    state, music and saved game as in French, only its texts differ;
#  - --help, and an error, in French by default and in English when asked;
#    a refused command line says its error and where the options are told;
#  - a catalogue that is missing or cannot be read leaves French, with one
#    message.
# usage: english.sh PROGRAM DATA_DIR WHOLE_GAME_SCRIPT
set -u
program=$1
data=$2
whole_game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# --- The whole game, in French and in English ---
for lang in fr en; do
    mkdir -p "$work/$lang"
    (cd "$work/$lang" && "$program" --data "$data" --lang "$lang" --script "$whole_game" >answers 2>errors)
    echo $? >"$work/$lang/status"
done
# The state answers and the music requests: everything but the texts.
besides_texts() { awk '/^state$/{s=1} s||/^music /{print} /^end state$/{s=0}' "$1"; }
for lang in fr en; do
    [ "$(cat "$work/$lang/status")" = 0 ] || fail "$lang: exit status $(cat "$work/$lang/status")"
    [ "$(tail -n 1 "$work/$lang/answers")" = "end credits" ] || fail "$lang: no credits: $(tail -n 1 "$work/$lang/answers")"
    [ -s "$work/$lang/errors" ] && fail "$lang: standard error: $(cat "$work/$lang/errors")"
done
diff <(besides_texts "$work/fr/answers") <(besides_texts "$work/en/answers") >"$work/state.diff" ||
    fail "English plays another game than French: $(head -20 "$work/state.diff")"
[ -n "$(besides_texts "$work/fr/answers")" ] || fail "no state answers to compare"
(cd "$work/fr" && ls ./*.grl) >"$work/fr.saves" 2>/dev/null
(cd "$work/en" && ls ./*.grl) >"$work/en.saves" 2>/dev/null
[ -s "$work/fr.saves" ] || fail "the French game saved nothing"
diff -q "$work/fr.saves" "$work/en.saves" >/dev/null || fail "the saved games are not the same files"
while read -r save; do
    cmp -s "$work/fr/$save" "$work/en/$save" || fail "$save differs between the languages"
done <"$work/fr.saves"
grep -q "THANK YOU FOR PLAYING GRILOU" "$work/en/answers" || fail "the English credits are not English"
grep -q "MERCI D'AVOIR JOUE A GRILOU" "$work/en/answers" && fail "French credits in the English game"

# --- The command line in both languages ---
# name | expected status | text standard output or error must hold | arguments
check() {
    local name=$1 want=$2 text=$3
    shift 3
    local out status
    out=$("$program" "$@" 2>&1 </dev/null)
    status=$?
    [ "$status" = "$want" ] || fail "$name: status $status (expected $want)"
    grep -qF -- "$text" <<<"$out" || fail "$name: no \"$text\" in: $out"
}
check "help in French" 0 "Usage : grilou [OPTION]..." --help
check "help in French lists --lang" 0 "--lang fr|en         la langue des textes du jeu" --help
check "help in English" 0 "Usage: grilou [OPTION]..." --lang en --help
check "help in English lists --lang" 0 "--lang fr|en         the language of the game's texts" --lang en --help
check "--lang=en" 0 "this help" --help --lang=en
check "a prefix of --lang" 0 "this help" --la en -h
check "error in French" 2 "option inconnue --bogus" --bogus
check "error in English" 2 "unknown option --bogus" --lang en --bogus
check "version in English" 0 "Free software" -V --lang en
check "not a language" 2 "--lang demande une langue, fr ou en, pas ../en" --lang ../en

# A refused command line: its error on one line and where the options are
# told, in the player's language, not the whole help.
refused() {
    local name=$1 want=$2 out status
    shift 2
    out=$("$program" "$@" 2>&1 >/dev/null </dev/null)
    status=$?
    [ "$status" = 2 ] || fail "$name: status $status (expected 2)"
    [ "$out" = "$want" ] || fail "$name: standard error holds: $out"
}
refused "an unknown option" $'grilou: option inconnue --bogus\nEssayez « grilou --help ».' --bogus
refused "an unknown option, in English" $'grilou: unknown option --bogus\nTry \'grilou --help\'.' --lang en --bogus
refused "a value refused" $'grilou: --volume demande un nombre de 0 à 100, pas 200\nEssayez « grilou --help ».' \
    --volume 200

printf 'wait 1\nkey enter\nwait 1\nscreen\n' >"$work/pause.script"
printf 'lang = en\n' >"$work/english.ini"
check "the settings file's lang" 0 "SAVE A GAME" --data "$data" --script "$work/pause.script" --config "$work/english.ini"
# What is spoken follows the language too: the stage's name, then the pause menu.
printf 'wait 1\nkey enter\nwait 1\nspeech\n' >"$work/heard.script"
check "speech in English" 0 "speech the house" --data "$data" --lang en --speech --script "$work/heard.script"
check "speech in English, the menu" 0 "speech SAVE A GAME" --data "$data" --lang en --speech --script "$work/heard.script"

# --- A catalogue missing, then unreadable: French, and one message ---
mkdir -p "$work/alone/lang"
cp "$program" "$work/alone/grilou"
play_alone() {
    "$work/alone/grilou" --data "$data" --lang en --script "$work/pause.script" >"$work/alone.out" 2>"$work/alone.err"
}
for fault in missing damaged; do
    [ "$fault" = damaged ] && printf 'not a catalogue' >"$work/alone/lang/en.mo"
    play_alone || fail "$fault: the game did not play"
    [ "$(wc -l <"$work/alone.err")" = 1 ] || fail "$fault: not one message: $(cat "$work/alone.err")"
    grep -q "le jeu reste en français" "$work/alone.err" || fail "$fault: the message: $(cat "$work/alone.err")"
    grep -q "AUVEGARDER UNE PARTIE" "$work/alone.out" || fail "$fault: the pause menu is not French"
done

[ "$failures" -eq 0 ] || exit 1
echo "all language checks passed"
