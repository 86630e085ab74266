#!/usr/bin/env bash
# Photographs the table from the desktop program under Xvfb at phone and tablet sizes in both
# orientations: the dealt table and a mid-game table with a column of fifteen cards, as JPEGs in
# docs/. Needs a release build (bash scripts/play.sh builds one) and ImageMagick's convert.
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"

printf 'run 6\n' >"$scratch/dealt.txt"
sizes=(720x1280 1080x2052 1080x2400 1200x1600 1280x720 2400x1080 1600x1200)
for size in "${sizes[@]}"; do
  for scene in dealt long; do
    script=$scratch/dealt.txt
    [ "$scene" = long ] && script=tests/data/long-column.txt
    suffix=""
    [ "$scene" = long ] && suffix="-long-column"
    rm -f "$scratch/store.json"
    xvfb-run -a -s "-screen 0 2400x2400x24" "$game" --size "$size" --store "$scratch/store.json" \
      --script "$script" --screenshot "$scratch/shot.png" >/dev/null
    "$convert" "$scratch/shot.png" -quality 80 "docs/screenshot-$size$suffix.jpg"
  done
done
ls -l docs/screenshot-*.jpg
