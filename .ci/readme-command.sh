#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints one of the README's two quick-start commands, as written there:
# "play" is the first ```sh block under "## Quick start", "test" the second.
#
# usage: .ci/readme-command.sh play|test [README]
set -euo pipefail
case "${1:-}" in
  play) wanted=1 ;;
  test) wanted=2 ;;
  *) echo "usage: $0 play|test [README]" >&2; exit 2 ;;
esac
readme=${2:-$(dirname "$0")/../README.md}
command=$(awk -v wanted="$wanted" '
  /^## / { inside = ($0 == "## Quick start") }
  inside && /^```sh$/ { block++; inblock = 1; next }
  inblock && /^```$/ { inblock = 0; next }
  inside && inblock && block == wanted { print }
' "$readme")
if [ -z "$command" ] || [ "$(printf '%s\n' "$command" | wc -l)" -ne 1 ]; then
  echo "$0: the README's quick start has no one-line $1 command" >&2
  exit 1
fi
printf '%s\n' "$command"
