#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every setting that --print-config writes is documented in the man page, as
# a ".BI "KEY = " VALUE" item followed by the same words as its comment.
# usage: settings_in_man_page.sh PROGRAM MAN_PAGE
set -u
program=$1
page=$2
# The man page's source writes a dash as "\-".
text=$(sed 's/\\-/-/g' "$page")
missing=0
help=""
found=0
while IFS= read -r line; do
    if [[ $line =~ ^#\ (.*)\ \([^\)]*\)$ ]]; then
        help=${BASH_REMATCH[1]}
    elif [[ $line =~ ^(#\ )?([a-z-]+)\ = ]]; then
        key=${BASH_REMATCH[2]}
        found=$((found + 1))
        described=$(grep -A1 -F ".BI \"$key = \"" <<<"$text" | sed -n 2p)
        if [[ $described != "$help"* ]]; then
            echo "setting $key (\"$help\") is not in $page as .BI \"$key = \" followed by those words"
            missing=1
        fi
    fi
# The man page is in English, and so are the settings printed to check it.
done < <("$program" --no-config --lang en --print-config)
[ "$found" -gt 0 ] || { echo "--print-config wrote no setting"; exit 1; }
exit "$missing"
