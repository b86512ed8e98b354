#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata passes `appstreamcli validate --pedantic` with no
# error, warning or note, names no file by its place in the tree (a
# distribution's metadata generator drops such a screenshot), and is named
# after its id.
#
# usage: metainfo_validates.sh APPSTREAMCLI METAINFO
set -u
appstreamcli=$1
metainfo=$2
report=$("$appstreamcli" validate --pedantic --no-net "$metainfo" 2>&1)
status=0
findings=$(grep -E '^[EWIP]: ' <<<"$report")
[ -z "$findings" ] || { echo "appstreamcli validate --pedantic --no-net says:"; echo "$findings"; status=1; }
if grep -qE '<image[^>]*>[^h]' "$metainfo"; then
    echo "$metainfo names a screenshot that is not a web address"
    status=1
fi
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || { echo "$metainfo is not named after its id $id"; status=1; }
exit "$status"
