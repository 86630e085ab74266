#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
if [ -x build/release/src/app/velmora ]; then
  exec build/release/src/app/velmora "$@"
fi
# Without the desktop program, the headless driver plays the first deal to a win instead.
echo "The desktop program was not built; the headless driver plays the first deal instead."
build/release/src/app/velmora-headless < tests/data/win-first-deal.txt | tail -n 1
