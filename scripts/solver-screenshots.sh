#!/usr/bin/env bash
# Takes the screenshots of the hint, the lost banner with the verdict marker, Show me how
# half-way, and a deal lost by bad moves with its offer to go back, in both orientations, from
# the desktop program under Xvfb, into docs/solver/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target velmora
source scripts/screenshot-common.sh
deal() {  # a classic deal, past the splash and the tip shown at a new game
  printf 'run 6\ndeal %s\nrun 0.5\npress AdvertCloseButton\nrun 3\n' "$1"
}
{ deal 1; printf 'press HintButton\nrun 0.2\n'; } >"$scratch/hint.txt"
{ deal 11982; printf 'run 4\npress HintButton\nrun 0.3\n'; } >"$scratch/lost.txt"
{ deal 1; printf 'press MenuButton\npress HelpButton\nrun 0.4\npress HelpShowMeHowButton\nrun 9.1\n'; } >"$scratch/show.txt"
# Four cards into the free cells lose classic deal 1; Hint then points to Go back.
{ deal 1; printf 'drag %s\nrun 0.5\n' "21 free0" "15 free1" "10 free2" "6 free3"; printf 'run 1.5\npress HintButton\nrun 0.3\n'; } >"$scratch/back.txt"
photograph_turned docs/solver hint lost show back
