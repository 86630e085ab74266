#!/usr/bin/env bash
# Takes the screenshots of the player's options, in both orientations, from the desktop program
# under Xvfb, into docs/options/: the dealt table in four colours, the dealt table left-handed
# with a card in a free cell and an ace home, and the settings panel with both switched on.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target velmora
source scripts/screenshot-common.sh
switch() {  # classic deal 1 past the splash and the tip, then the settings' switches named
  printf 'run 6\ndeal 1\nrun 0.5\npress AdvertCloseButton\nrun 3\npress MenuButton\npress SettingsButton\nrun 0.3\n'
  for toggle in "$@"; do printf 'press %s\n' "$toggle"; done
}
{ switch FourColourToggle; printf 'press SettingsCloseButton\nrun 1\n'; } >"$scratch/four-colour.txt"
# Deal 1's exposed 3 of diamonds and the 2 of clubs under it go to free cells, the ace of clubs home.
{ switch LeftHandToggle; printf 'press SettingsCloseButton\nrun 1\ntap 46\nrun 0.5\ntap 43\nrun 0.5\ntap 38\nrun 1\n'; } \
  >"$scratch/left-hand.txt"
{ switch FourColourToggle LeftHandToggle; printf 'run 0.5\n'; } >"$scratch/settings.txt"
photograph_turned docs/options four-colour left-hand settings
