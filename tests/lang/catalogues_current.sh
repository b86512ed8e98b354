#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# po/grilou.pot holds exactly the texts the sources have today, and every
# catalogue po/CODE.po holds exactly those: a text added, changed or removed
# in the code without the catalogues shows here. To mend it: run po/extract.sh
# (or build the target grilou-pot), then msgmerge --update po/CODE.po
# po/grilou.pot and translate what is new.
# usage: catalogues_current.sh SOURCE_TREE
set -u
top=$1
for tool in xgettext msgcat msgcmp; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool (package gettext) is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
"$top/po/extract.sh" "$work/grilou.pot" 2>"$work/extract.err" || { cat "$work/extract.err"; exit 1; }
if ! diff -u "$top/po/grilou.pot" "$work/grilou.pot" >"$work/pot.diff"; then
    echo "FAIL po/grilou.pot is not what the sources hold (run po/extract.sh):"
    head -40 "$work/pot.diff"
    failures=$((failures + 1))
fi
for po in "$top"/po/*.po; do
    msgcmp "$po" "$work/grilou.pot" 2>"$work/missing" ||
        { echo "FAIL $(basename "$po") lacks texts:"; head -20 "$work/missing"; failures=$((failures + 1)); }
    msgcmp --use-untranslated "$work/grilou.pot" "$po" 2>"$work/extra" ||
        { echo "FAIL $(basename "$po") holds texts the game no longer has:"; head -20 "$work/extra"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
echo "the catalogues hold every text of the sources"
