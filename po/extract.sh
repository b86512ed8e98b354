#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Extracts every text of the game and of its command line from the sources
# into the template po/grilou.pot, with xgettext. The French source texts
# are the message ids. A comment "fit: N" before a text (or the talk box's
# own widths, for the lines of a talk) is the room it has on screen; the fit
# test checks every translation against it.
# usage: po/extract.sh [OUTPUT]   (default: po/grilou.pot)
set -euo pipefail
export LC_ALL=C.UTF-8
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/po/grilou.pot}
cd "$top"
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Files only, without line numbers, so that the template changes with the
# texts and not with every line moved.
common=(--from-code=UTF-8 --language=C++ --add-comments=fit: --add-location=file --no-wrap --sort-by-file)
# Every text but the lines of a talk: the routines that draw a text, the
# markers of the texts that tables hold, and the texts only ever spoken
# ("fit: none": they have no room to keep to).
xgettext "${common[@]}" -o "$work/texts.pot" -k \
    -ktranslated -ksameWidth -kgameText -kutf8ToCp437 -kmapWord:1c,2 \
    -kprintAt:2 -kprintLineAt:2 -kprintPaddedAt:2 -kprintCentered40:2 -kprintCentered80:2 \
    -kaskName:2 -kheading:2 '-kshowDialogue:2,"fit: 38"' \
    -ksaid -kmessageText '-kspokenText:1,"fit: none"' '-kspoken:2,"fit: none"' "${sources[@]}"
# The three lines of a talk, one pass each (a keyword names one argument).
for line in 3 4 5; do
    xgettext "${common[@]}" -o "$work/talk$line.pot" -k "-kshowDialogue:$line,\"fit: 39\"" "${sources[@]}"
done
# Each pass says its encoding (a pass of ASCII texts alone names none).
sed -i 's/charset=CHARSET/charset=UTF-8/' "$work"/*.pot
{
    cat <<'HEADER'
# The texts of GRILOU, in French as the game writes them.
# SPDX-License-Identifier: GPL-3.0-or-later
msgid ""
msgstr ""
"Project-Id-Version: grilou\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

HEADER
    # Every entry but the merged header, which the lines above replace.
    msgcat --no-wrap --add-location=file --sort-by-file "$work"/*.pot | sed '1,/^$/d'
} >"$out"
