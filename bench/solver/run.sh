#!/usr/bin/env bash
# The solver bench side by side with the baseline, on classic deals 1..32000 and seeded 1..1000.
# Usage: bench/solver/run.sh [--check]   (--check also replays every answer through the game)
set -euo pipefail
cd "$(dirname "$0")/../.."
bash bench/solver/setup-baseline.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velmora_solver_bench velmora_solver_check
build/release/bench/solver/velmora_solver_bench --classic 32000 --seeded 1000 \
  --baseline "freecell-solver-range-parallel-solve 1 32000 1 -l lg"
if [ "${1:-}" = "--check" ]; then
  build/release/bench/solver/velmora_solver_check 32000 1000
fi
