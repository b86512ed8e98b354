#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's test command, exactly as written, on a fresh Debian 12: a
# root made with `debootstrap --variant=minbase bookworm` from the mirror
# this machine's apt uses, the project cloned into it. It runs twice, each
# time on a fresh copy of that root: as root in /root, and as a normal user
# (with sudo installed) in their home folder. The root is made once per run
# of this script and removed at its end, with every mount it made.
#
# Runs as root (debootstrap, chroot, mounts). Prints how long each part took.
# usage: .ci/fresh-root.sh
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/.." && pwd)
test_command=$("$source_tree/.ci/readme-command.sh" test)

# The first Debian mirror apt's sources name for bookworm (deb822 or
# one-line form), else Debian's own.
debian_mirror() {
    local found
    found=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '
        /^$/ { if (uri != "" && suites ~ /(^| )bookworm( |$)/) { print uri; exit } uri = ""; suites = "" }
        /^URIs:/ { uri = $2 }
        /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
        END { if (uri != "" && suites ~ /(^| )bookworm( |$)/) print uri }' | head -n 1)
    [ -n "$found" ] || found=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -nE 's/^deb[ \t]+(\[[^]]*\][ \t]+)?([^ \t]+)[ \t]+bookworm([ \t].*)?$/\2/p' | head -n 1)
    echo "${found:-http://deb.debian.org/debian}"
}

command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap

cache=$(mktemp -d /var/tmp/grilou-fresh-root.XXXXXX)
base=$cache/base
archives=$cache/archives  # the packages both runs download, fetched once
mounted=()

unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
    done
    mounted=()
}
# Never removes a folder that still has something mounted under it.
remove_tree() {
    if findmnt -rn -o TARGET | grep -q -F "$1/"; then
        echo "fresh-root: $1 still has mounts; left in place" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}
cleanup() {
    unmount_all
    remove_tree "$cache"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# mount_at TARGET MOUNT-ARGUMENTS...: mounts, and remembers it for unmount_all.
mount_at() {
    local target=$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

started=$SECONDS
mirror=$(debian_mirror)
echo "fresh-root: debootstrap --variant=minbase bookworm from $mirror"
debootstrap --variant=minbase bookworm "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; exit 1; }
mkdir -p "$archives/partial"
echo "fresh-root: root made in $((SECONDS - started)) s"

# One run: a fresh copy of the root, its mounts, the project cloned into
# HOME, then the README's test command as USER.
run_as() {
    local user=$1 home=$2 root=$cache/$1 began=$SECONDS
    cp -a "$base" "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount_at "$root/proc" -t proc proc
    mount_at "$root/dev" --bind /dev
    mount_at "$root/dev/pts" --bind /dev/pts
    mount_at "$root/dev/shm" -t tmpfs -o mode=1777 shm
    mount_at "$root/var/cache/apt/archives" --bind "$archives"
    if [ "$user" != root ]; then
        chroot "$root" useradd --create-home --shell /bin/bash "$user"
        chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo >/dev/null
        echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
        chmod 0440 "$root/etc/sudoers.d/$user"
    fi
    git clone -q "$source_tree" "$root$home/grilou"
    chroot "$root" chown -R "$user:" "$home/grilou"
    echo "fresh-root: as $user in $home: $test_command"
    local status=0 log=$cache/$user.log
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin ${TERM:+TERM="$TERM"} chroot "$root" runuser -l "$user" \
        -c "cd ~/grilou && $test_command" >"$log" 2>&1 || status=$?
    # The end of the output when it failed, else ctest's summary.
    if [ "$status" -ne 0 ]; then tail -n 300 "$log"; else grep -E "tests passed|tests failed" "$log" || true; fi
    unmount_all
    remove_tree "$root"
    echo "fresh-root: as $user: exit status $status, $((SECONDS - began)) s"
    return "$status"
}

failed=0
run_as root /root || failed=1
run_as player /home/player || failed=1
echo "fresh-root: $((SECONDS - started)) s in all"
exit "$failed"
