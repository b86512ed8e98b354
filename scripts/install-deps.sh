#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian or Ubuntu packages that building, playing and testing
# GRILOU need, when they are missing. Uses sudo unless already root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libfluidsynth-dev fluidsynth timgm6mb-soundfont libncurses-dev libinih-dev libpng-dev
  libgtest-dev libvterm-dev tmux
  libsdl2-dev unifont xvfb xdotool x11-apps
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio pulseaudio-utils
  gettext
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
export DEBIAN_FRONTEND=noninteractive
run_as_root apt-get update -qq
run_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
