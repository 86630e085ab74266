#!/usr/bin/env bash
# Builds the browser version (Emscripten, warnings as errors: the painting code at -O3, the
# game's logic at -Os and linked at -Oz) into build/web/site, ready to be served as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# The optimiser runs in node and needs the system's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web
