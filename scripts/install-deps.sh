#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian or Ubuntu packages that building, playing and testing
# GRILOU need, when they are missing. Uses sudo unless already root.
# With --web, also what the browser build (cmake --preset web) and its tests
# need: emscripten, node and chromium, then the npm modules of package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

web=false
case "${1:-}" in
  --web) web=true ;;
  "") ;;
  *) echo "usage: scripts/install-deps.sh [--web]" >&2; exit 2 ;;
esac

packages=(
  build-essential cmake pkg-config
  libfluidsynth-dev fluidsynth timgm6mb-soundfont libncurses-dev libinih-dev libpng-dev
  libgtest-dev libvterm-dev tmux
  libsdl2-dev unifont xvfb xdotool x11-apps
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio pulseaudio-utils
  gettext
)
if $web; then
  packages+=(emscripten nodejs chromium)
  # npm comes with some builds of nodejs and is a package of its own in Debian.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  run_as_root apt-get update -qq
  run_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The synthesiser the page plays the music with and the browser driver of
# its tests, at the versions package-lock.json names.
if $web; then
  npm ci --no-audit --no-fund
fi
