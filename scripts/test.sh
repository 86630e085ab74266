#!/usr/bin/env bash
# Sets up, checks the format, then builds and runs every test twice with the address and
# undefined-behaviour sanitizers: once with the system's compiler (gcc) and once with clang.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh
for preset in asan clang-asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done

# The release build the game is played from (and the benchmarks) must build without a warning too.
cmake --preset release
cmake --build --preset release

# The browser version: its unit suite in node and the page in a real browser.
bash scripts/web-test.sh
