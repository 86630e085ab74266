#!/usr/bin/env bash
# Takes the screenshots of the hint, the lost banner with the verdict marker, Show me how
# half-way, and a deal lost by bad moves with its offer to go back, in both orientations, from
# the desktop program under Xvfb, into docs/solver/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target velmora
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deal() {  # a classic deal, past the splash and the tip shown at a new game
  printf 'run 6\ndeal %s\nrun 0.5\npress AdvertCloseButton\nrun 3\n' "$1"
}
{ deal 1; printf 'press HintButton\nrun 0.2\n'; } >"$work/hint.txt"
{ deal 11982; printf 'run 4\npress HintButton\nrun 0.3\n'; } >"$work/lost.txt"
{ deal 1; printf 'press MenuButton\npress HelpButton\nrun 0.4\npress HelpShowMeHowButton\nrun 9.1\n'; } >"$work/show.txt"
# Four cards into the free cells lose classic deal 1; Hint then points to Go back.
{ deal 1; printf 'drag %s\nrun 0.5\n' "21 free0" "15 free1" "10 free2" "6 free3"; printf 'run 1.5\npress HintButton\nrun 0.3\n'; } >"$work/back.txt"
mkdir -p docs/solver
for shot in hint lost show back; do
  for size in 720x1280 1280x720; do
    shape=portrait
    [ "$size" = 1280x720 ] && shape=landscape
    rm -f "$work/store.json"
    xvfb-run -a -s "-screen 0 1280x1280x24" build/release/src/app/velmora --size "$size" \
      --store "$work/store.json" --script "$work/$shot.txt" --screenshot "$work/$shot.png" >/dev/null 2>&1
    convert "$work/$shot.png" -quality 80 "docs/solver/$shot-$shape-$size.jpg"
  done
done
ls -l docs/solver
