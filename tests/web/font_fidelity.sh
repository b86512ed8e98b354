#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# font_fidelity.sh FONT_FIDELITY FULL PAGE DATA
# Runs font_fidelity once the web build has made the page's font. Skipped
# (77) without it or without the full SoundFont, unless
# GRILOU_REQUIRE_WEB_TESTS is set.
set -euo pipefail
program=$1 full=$2 page=$3 data=$4
for file in "$full" "$page"; do
  if [ ! -f "$file" ]; then
    echo "SKIP: no $file (cmake --build --preset web; timgm6mb-soundfont)"
    [ -n "${GRILOU_REQUIRE_WEB_TESTS:-}" ] && exit 1
    exit 77
  fi
done
exec "$program" "$full" "$page" "$data"
