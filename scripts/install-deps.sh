#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian or Ubuntu packages that building and playing GRILOU
# need, when they are missing; with --tests, also every tool the tests use;
# with --web, also what the browser build (cmake --preset web) and its tests
# need: emscripten, node, oggenc (which compresses the page's SoundFont),
# chromium and rsvg-convert (which draws the page's icons), then the npm
# modules of package-lock.json. Uses sudo unless already root; with
# neither, prints the line to run as root and exits 1.
#
# usage: scripts/install-deps.sh [--tests] [--web]
set -euo pipefail

# Building (msgfmt compiles the catalogues), the game's music and SoundFont,
# its window, its speech.
packages=(
  build-essential cmake pkg-config gettext
  libfluidsynth-dev fluidsynth timgm6mb-soundfont libncurses-dev libinih-dev libpng-dev
  libsdl2-dev libx11-dev
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
)
# What the tests run: GoogleTest, a terminal emulator library and tmux for
# the terminal, a virtual X server with its helpers for the window, Unifont
# for the glyph check, a private PulseAudio server that the speech is heard
# through, and the validators of the man page, the desktop entries and the
# AppStream metadata.
test_packages=(
  libgtest-dev libvterm-dev tmux
  xvfb xdotool x11-apps x11-utils unifont
  pulseaudio pulseaudio-utils
  groff-base desktop-file-utils appstream
)

tests=false
web=false
for option in "$@"; do
  case "$option" in
    --tests) tests=true ;;
    --web) web=true ;;
    *) echo "usage: $0 [--tests] [--web]" >&2; exit 2 ;;
  esac
done
$tests && packages+=("${test_packages[@]}")
if $web; then
  packages+=(emscripten nodejs vorbis-tools chromium)
  # rsvg-convert draws the installed page's icons from the game's.
  packages+=(librsvg2-bin)
  # npm comes with some builds of nodejs and is a package of its own in Debian.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "$0: these packages are missing, and installing them needs root (sudo is not installed)." >&2
    echo "Run this as root, then run $0 again:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
fi
# The synthesiser the page plays the music with and the browser driver of
# its tests, at the versions package-lock.json names.
if $web; then
  (cd "$(dirname "$0")/.." && npm ci --no-audit --no-fund)
fi
