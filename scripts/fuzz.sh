#!/usr/bin/env bash
# Builds the saved-game reader's fuzz target with clang and libFuzzer and runs
# it for a bounded time (seconds, default 60), seeded with real saved games.
# Installs clang and its runtime when they are missing (Debian or Ubuntu).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

if ! command -v clang++ >/dev/null 2>&1 || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  export DEBIAN_FRONTEND=noninteractive
  run_as_root apt-get update -qq
  run_as_root apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DGRILOU_FUZZ=ON \
  -DGRILOU_BUILD_BENCH=OFF -DGRILOU_WITH_FLUIDSYNTH=OFF > /dev/null
cmake --build build-fuzz --target saved_game_fuzz -j "$(nproc)"
mkdir -p build-fuzz/fuzz-corpus
./build-fuzz/tests/fuzz/saved_game_fuzz -max_total_time="$seconds" -print_final_stats=1 \
  build-fuzz/fuzz-corpus tests/fuzz/corpus/saved_game
