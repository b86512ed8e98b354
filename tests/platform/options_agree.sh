#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The options the program's --help lists, those the man page's OPTIONS
# section describes and those of the README's options table are the same.
# Each list is read as its own format writes it, so a new option only needs
# adding to the three places.
#
# usage: options_agree.sh PROGRAM MAN_PAGE README
set -u
program=$1
page=$2
readme=$3

# Option names in a text: -x and --long-name, without what follows them.
names() { grep -oE -- '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[^-]+//' | sort -u; }

# --help: the lines that start, indented, with an option.
help_options=$("$program" --help | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' | names)
# The man page: the tag line after each .TP of the OPTIONS section.
man_options=$(awk '/^\.SH /{inside = ($2 == "OPTIONS")} inside && tag {print; tag = 0} inside && /^\.TP/{tag = 1}' \
    "$page" | sed 's/\\-/-/g' | names)
# The README: the first cell of each row of the table under "### Options".
readme_options=$(awk '/^#/{inside = ($0 == "### Options")} inside && /^\| `/' "$readme" |
    cut -d'|' -f2 | names)

status=0
compare() {
    local label=$1 list=$2 missing
    missing=$(comm -23 <(echo "$help_options") <(echo "$list"))
    [ -z "$missing" ] || { echo "in --help but not in $label:" $missing; status=1; }
    missing=$(comm -13 <(echo "$help_options") <(echo "$list"))
    [ -z "$missing" ] || { echo "in $label but not in --help:" $missing; status=1; }
}
[ -n "$help_options" ] || { echo "--help lists no option"; exit 1; }
compare "the man page's OPTIONS" "$man_options"
compare "the README's options table" "$readme_options"
[ "$status" -eq 0 ] && echo "--help, the man page and the README list the same options:" $help_options
exit "$status"
