#!/usr/bin/env bash
# Sets up, builds with the address and undefined-behaviour sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/check-format.sh
cmake --preset asan
cmake --build --preset asan
cd build/asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$(nproc)"

# The browser version: its unit suite in node and the page in a real browser.
cd ../..
bash scripts/web-test.sh
