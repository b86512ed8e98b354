#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/install-deps.sh against stand-ins for dpkg-query, id and sudo: a
# user without sudo is told the exact line to run as root (exit 1), one with
# sudo gets the missing packages through it, --tests adds the test tools.
#
# usage: install_deps.sh SOURCE_DIR
set -u
script=$1/scripts/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every package is missing but cmake; the user is not root; sudo, when
# there, writes down what it was asked to run.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/bash
[ "${*: -1}" = cmake ] && echo "install ok installed"
exit 0
STUB
printf '#!/bin/bash\necho 1000\n' >"$work/bin/id"
printf '#!/bin/bash\necho "sudo $*" >>"%s/sudo.log"\n' "$work" >"$work/with-sudo"
chmod +x "$work/bin/dpkg-query" "$work/bin/id" "$work/with-sudo"
for tool in bash grep env; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
run() { PATH=$work/bin "$work/bin/bash" "$script" "$@" >"$work/out" 2>&1; }

# The line for root: apt-get with the missing packages, cmake (installed)
# not among them, the test tools only with --tests.
root_line() { grep -x "  apt-get update && apt-get install -y -qq --no-install-recommends build-essential .*" "$work/out"; }
run && status=0 || status=$?
[ "$status" = 1 ] || fail "without sudo: exit status $status, not 1"
line=$(root_line) || fail "without sudo, not the line for root: $(cat "$work/out")"
[[ " $line " == *" libsdl2-dev "* && " $line " != *" cmake "* && " $line " != *" libgtest-dev "* ]] ||
    fail "without sudo, the wrong packages: $line"
run --tests
line=$(root_line) || fail "with --tests, not the line for root: $(cat "$work/out")"
[[ " $line " == *" libsdl2-dev "*" libgtest-dev "*" desktop-file-utils appstream " ]] ||
    fail "--tests leaves out the test tools: $line"
run --bogus && status=0 || status=$?
[ "$status" = 2 ] || fail "an unknown option: exit status $status, not 2"

ln -s "$work/with-sudo" "$work/bin/sudo"
run --tests || fail "with sudo: $(cat "$work/out")"
grep -q "^sudo apt-get update" "$work/sudo.log" && grep -q "^sudo env DEBIAN_FRONTEND=noninteractive apt-get install .* libvterm-dev" "$work/sudo.log" ||
    fail "with sudo, asked it: $(cat "$work/sudo.log" 2>/dev/null)"

[ "$failures" -eq 0 ] || exit 1
echo "install-deps.sh: ok"
