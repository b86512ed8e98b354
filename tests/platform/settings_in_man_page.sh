#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every setting that --print-config writes is documented in the man page, as
# a ".BI "KEY = " VALUE" item whose text starts with the same words as its
# comment (the comment's lines joined, without the kind of value after them).
# usage: settings_in_man_page.sh PROGRAM MAN_PAGE
set -u
program=$1
page=$2
# The man page's source writes a dash as "\-".
text=$(sed 's/\\-/-/g' "$page")
# The text of the item KEY: its lines up to the next paragraph, joined.
described() {
    awk -v tag=".BI \"$1 = \"" 'index($0, tag) == 1 {inside = 1; next}
        inside && /^\.(TP|PP|SS|SH)/ {exit}
        inside {printf "%s%s", (n++ ? " " : ""), $0}' <<<"$text"
}
missing=0
help=""
found=0
while IFS= read -r line; do
    if [[ $line =~ ^(#\ )?([a-z-]+)\ =( |$) ]]; then
        key=${BASH_REMATCH[2]}
        found=$((found + 1))
        [[ $help =~ ^(.*)\ \([^\)]*\)$ ]] && help=${BASH_REMATCH[1]}
        if [[ $(described "$key") != "$help"* ]]; then
            echo "setting $key (\"$help\") is not in $page as .BI \"$key = \" followed by those words"
            missing=1
        fi
        help=""
    elif [[ $line =~ ^#\ (.*)$ ]]; then
        help="${help:+$help }${BASH_REMATCH[1]}"
    else
        help=""
    fi
# The man page is in English, and so are the settings printed to check it.
done < <("$program" --no-config --lang en --print-config)
[ "$found" -gt 0 ] || { echo "--print-config wrote no setting"; exit 1; }
exit "$missing"
