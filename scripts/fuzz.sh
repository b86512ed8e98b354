#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs one of them, or each in
# turn, for a bounded time, seeded with the files of tests/fuzz/corpus/.
# Installs clang and its runtime when they are missing (Debian or Ubuntu).
#
# usage: scripts/fuzz.sh SECONDS [TARGET]
#   SECONDS  how long each target runs (default 60)
#   TARGET   one of the targets below (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."

# Every fuzz target, by its name in tests/fuzz/CMakeLists.txt; its seeds are
# in tests/fuzz/corpus/<name without _fuzz>/. A new target is one more word.
targets=(saved_game_fuzz script_fuzz key_decoder_fuzz stage_fuzz picture_fuzz recording_fuzz command_line_fuzz
         mo_file_fuzz settings_fuzz)

seconds="${1:-60}"
chosen=("${targets[@]}")
if [ $# -ge 2 ]; then
  if [[ " ${targets[*]} " != *" $2 "* ]]; then
    echo "fuzz.sh: no fuzz target named $2 (targets: ${targets[*]})" >&2
    exit 2
  fi
  chosen=("$2")
fi
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: SECONDS must be a whole number, not $seconds" >&2; exit 2; }

if ! command -v clang++ >/dev/null 2>&1 || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  export DEBIAN_FRONTEND=noninteractive
  run_as_root apt-get update -qq
  run_as_root apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DGRILOU_FUZZ=ON \
  -DGRILOU_BUILD_BENCH=OFF -DGRILOU_WITH_FLUIDSYNTH=OFF > /dev/null
cmake --build build-fuzz --target "${chosen[@]}" -j "$(nproc)"

for target in "${chosen[@]}"; do
  # Absolute paths: a target may change its working directory.
  seeds="$PWD/tests/fuzz/corpus/${target%_fuzz}"
  found="$PWD/build-fuzz/fuzz-corpus/${target%_fuzz}"
  mkdir -p "$found"
  echo "== $target for $seconds s"
  # A finding (crash, sanitizer report, timeout, leak) is written as
  # build-fuzz/crash-* and ends the script with a failure.
  "./build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$PWD/build-fuzz/" "$found" "$seeds"
done
