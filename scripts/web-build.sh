#!/usr/bin/env bash
# Builds the browser version (Emscripten, release at -O3, warnings as errors) into
# build/web/site, ready to be served as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# The optimiser runs in node and needs the system's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web
