#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence tag on the first line (after a shebang) of every source and
# build file of the repository that lacks one. Running it again changes nothing.
#
# usage: scripts/add-spdx.sh [--check]
#   --check  changes nothing; lists the files without a tag and exits 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."

tag='SPDX-License-Identifier: GPL-3.0-or-later'
check=false
[ "${1:-}" = --check ] && check=true

# The comment that starts a line in each kind of file.
comment_of() {
    case $1 in
        *.cpp|*.h) echo '//' ;;
        *.sh|*.cmake|*/CMakeLists.txt|CMakeLists.txt|.ci/run|debian/rules) echo '#' ;;
        *) echo '' ;;
    esac
}

missing=0
while IFS= read -r -d '' file; do
    comment=$(comment_of "$file")
    [ -n "$comment" ] || continue
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier:' && continue
    if $check; then
        echo "$file"
        missing=1
        continue
    fi
    line="$comment $tag"
    tmp=$(mktemp)
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; echo "$line"; tail -n +2 "$file"; } >"$tmp"
    else
        { echo "$line"; cat "$file"; } >"$tmp"
    fi
    # Keep the file's mode (the executable bit of scripts).
    cat "$tmp" >"$file"
    rm -f "$tmp"
done < <(git ls-files -z)
exit "$missing"
