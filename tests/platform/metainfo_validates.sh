#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata passes `appstreamcli validate --pedantic --no-net`
# but for the one thing that needs a web address the project does not have
# yet: its screenshots, named by their place in the tree, which must exist.
#
# usage: metainfo_validates.sh APPSTREAMCLI METAINFO SOURCE_DIR
set -u
appstreamcli=$1
metainfo=$2
source_dir=$3
report=$("$appstreamcli" validate --pedantic --no-net "$metainfo" 2>&1)
status=0
others=$(grep -E '^[EWIP]: ' <<<"$report" | grep -vE ': web-url-expected desktop/screenshots/[a-z-]+\.png$')
[ -z "$others" ] || { echo "appstreamcli validate --pedantic --no-net says:"; echo "$others"; status=1; }
for shot in $(grep -oE 'desktop/screenshots/[a-z-]+\.png' "$metainfo"); do
    [ -s "$source_dir/$shot" ] || { echo "the screenshot $shot is missing"; status=1; }
done
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || { echo "$metainfo is not named after its id $id"; status=1; }
exit "$status"
