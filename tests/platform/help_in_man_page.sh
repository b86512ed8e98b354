#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every option that --help lists is documented in the man page.
# usage: help_in_man_page.sh PROGRAM MAN_PAGE
set -u
program=$1
page=$2
# The man page's source writes a dash as "\-".
text=$(sed 's/\\-/-/g' "$page")
missing=0
for option in $("$program" --help | grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z-]*' | sed 's/^[ ,]//' | sort -u); do
    if ! grep -qE -- "(^|[^A-Za-z-])$option([^A-Za-z-]|$)" <<<"$text"; then
        echo "$option is in --help but not in $page"
        missing=1
    fi
done
exit "$missing"
