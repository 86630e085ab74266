#!/usr/bin/env bash
# Builds the browser version and tests it: the whole unit suite in node, the kept winning
# script in wasm against the native driver, the assembled site and the project's server, and
# the page in the system's chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web-build.sh
export NODE_PATH=/usr/share/nodejs
(cd build/web && ctest --output-on-failure -j "$(nproc)")

# The native driver to compare with: the one the test command built, or a release build.
native=build/asan/src/app/velmora-headless
if [ ! -x "$native" ]; then
  cmake --preset release > /dev/null
  cmake --build --preset release --target velmora-headless
  native=build/release/src/app/velmora-headless
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$native" < tests/data/win-first-deal.txt > "$work/native.txt"
build/web/src/app/velmora-headless-node < tests/data/win-first-deal.txt > "$work/wasm.txt"
if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
  echo "The winning script answers differently in wasm:"
  diff "$work/native.txt" "$work/wasm.txt" | head -20
  exit 1
fi
echo "The winning script gives the same $(wc -l < "$work/native.txt") answers in wasm as natively."

node tests/web/site-test.mjs "$PWD/build/web/site"
node --test tests/web/web-server-test.mjs
node tests/web/browser-test.mjs "$PWD/build/web/site" "$native"
node tests/web/a11y-test.mjs "$PWD/build/web/site"
