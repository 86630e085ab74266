#!/usr/bin/env bash
# Installs the timing baseline for the solver bench: Debian's freecell-solver-bin, run only as
# a black-box command. One install at a time, like scripts/setup.sh.
set -euo pipefail
if command -v freecell-solver-range-parallel-solve >/dev/null; then
  exit 0
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
exec 9>/tmp/velmora-apt.lock
flock 9
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends freecell-solver-bin
