#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
exec build/release/src/app/velmora "$@"
