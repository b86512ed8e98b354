#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# node_test.sh SCRIPT.mjs ARGUMENTS...
# Runs a test script of this folder with the node found now (CI installs it
# after the first configure). Skipped (77) without node, unless
# GRILOU_REQUIRE_WEB_TESTS.
set -euo pipefail
if ! command -v node >/dev/null; then
  echo "SKIP: node is not installed"
  [ -n "${GRILOU_REQUIRE_WEB_TESTS:-}" ] && exit 1
  exit 77
fi
script="$1"
shift
exec node "$(dirname "$0")/$script" "$@"
