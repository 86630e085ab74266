#!/usr/bin/env bash
# Takes the screenshots of the player's options, in both orientations, from the desktop program
# under Xvfb, into docs/options/: the dealt table in four colours, the dealt table left-handed
# with a card in a free cell and an ace home, and the settings panel with both switched on.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target velmora
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
switch() {  # classic deal 1 past the splash and the tip, then the settings' switches named
  printf 'run 6\ndeal 1\nrun 0.5\npress AdvertCloseButton\nrun 3\npress MenuButton\npress SettingsButton\nrun 0.3\n'
  for toggle in "$@"; do printf 'press %s\n' "$toggle"; done
}
{ switch FourColourToggle; printf 'press SettingsCloseButton\nrun 1\n'; } >"$work/four-colour.txt"
# Deal 1's exposed 3 of diamonds and the 2 of clubs under it go to free cells, the ace of clubs home.
{ switch LeftHandToggle; printf 'press SettingsCloseButton\nrun 1\ntap 46\nrun 0.5\ntap 43\nrun 0.5\ntap 38\nrun 1\n'; } \
  >"$work/left-hand.txt"
{ switch FourColourToggle LeftHandToggle; printf 'run 0.5\n'; } >"$work/settings.txt"
mkdir -p docs/options
for shot in four-colour left-hand settings; do
  for size in 720x1280 1280x720; do
    shape=portrait
    [ "$size" = 1280x720 ] && shape=landscape
    rm -f "$work/store.json"
    xvfb-run -a -s "-screen 0 1400x1400x24" build/release/src/app/velmora --size "$size" \
      --store "$work/store.json" --script "$work/$shot.txt" --screenshot "$work/$shot.png" >/dev/null 2>&1
    convert "$work/$shot.png" -quality 80 "docs/options/$shot-$shape-$size.jpg"
  done
done
ls -l docs/options
