#!/usr/bin/env bash
# Builds the browser version and serves it to the local network as a real host would (compressed,
# cached, under its security policy), so that a phone on the same network can open it:
# bash scripts/web-serve.sh [PORT] (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."

port="${1:-8080}"
bash scripts/web-build.sh
# The server listens on IPv4, so only those addresses reach it.
for address in $(hostname -I 2>/dev/null); do
  [[ "$address" == *:* ]] || echo "On a phone on this network, open http://$address:$port/"
done
exec node scripts/web-server.mjs "$PWD/build/web/site" 0.0.0.0 "$port"
