#!/usr/bin/env bash
# Photographs every screen from the desktop program under Xvfb, portrait 720x1280 and landscape
# 1280x720, as the JPEGs in docs/panels/ (docs/panels/README.md lists what each one shows).
# Needs a release build (bash scripts/play.sh builds one) and ImageMagick's convert.
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
out=docs/panels

# A player with some history: four high scores and a few games won.
cat >"$scratch/seasoned.json" <<'EOF'
{
  "GlobalTime": 60,
  "HighestData": "{\"list\":[{\"date\":\"2026/12/20 21:14:09\",\"score\":21480},{\"date\":\"2026/12/18 08:02:51\",\"score\":20115},{\"date\":\"2026/12/11 19:40:33\",\"score\":19646},{\"date\":\"2026/12/02 12:25:17\",\"score\":17302}]}",
  "TotalPlayed": 9,
  "TotalWins": 4,
  "currentSeedValue": 9,
  "gamesWon": 4,
  "highest": 21480,
  "leastMove": 97,
  "leastTime": 241
}
EOF

# shoot NAME STORE COMMANDS...: one screen in both orientations. STORE is "fresh" or "seasoned".
shoot() {
  local name=$1 store=$2
  shift 2
  printf '%s\n' "$@" >"$scratch/script.txt"
  local orientation size
  for orientation in portrait landscape; do
    size=720x1280
    [ "$orientation" = landscape ] && size=1280x720
    rm -f "$scratch/store.json"
    [ "$store" = seasoned ] && cp "$scratch/seasoned.json" "$scratch/store.json"
    xvfb-run -a -s "-screen 0 1400x1400x24" "$game" --size "$size" --store "$scratch/store.json" \
      --script "$scratch/script.txt" --screenshot "$scratch/$name-$orientation.png" >/dev/null
    "$convert" "$scratch/$name-$orientation.png" -quality 80 "$out/$name-$orientation.jpg"
  done
}

# side_by_side NAME PARTS...: the parts' pictures in one row (portrait) or one column (landscape).
side_by_side() {
  local name=$1
  shift
  local portrait=() landscape=() part
  for part in "$@"; do
    portrait+=("$scratch/$part-portrait.png")
    landscape+=("$scratch/$part-landscape.png")
  done
  "$convert" "${portrait[@]}" -bordercolor '#222' -border 6 +append -resize 50% -quality 80 \
    "$out/$name-portrait.jpg"
  "$convert" "${landscape[@]}" -bordercolor '#222' -border 6 -append -resize 50% -quality 80 \
    "$out/$name-landscape.jpg"
}

shoot splash fresh 'run 1'
shoot confirm fresh 'run 6' 'press NewGameButton' 'run 0.5'
shoot more fresh 'run 6' 'press MenuButton' 'press MoreGamesButton' 'run 0.5'
shoot rate fresh 'run 6' 'press MenuButton' 'press RateUsButton' 'run 0.5' 'press RateStar4'
shoot feedback fresh 'run 6' 'press MenuButton' 'press RateUsButton' 'run 0.5' 'press RateStar2' 'press RateButton' 'run 0.5'
shoot win fresh "$(cat tests/data/win-first-deal.txt)" 'run 0.5'
shoot help seasoned 'run 6' 'press MenuButton' 'press StatsButton' 'run 0.5' 'press StatScoreButton' 'run 0.5'
shoot statistics seasoned 'run 6' 'press MenuButton' 'press StatsButton' 'run 1.5'
shoot settings fresh 'run 6' 'press MenuButton' 'press SettingsButton' 'run 0.5'

parts=()
for n in 0 1 2 3; do
  shoot "background$n" fresh 'run 6' 'press MenuButton' 'press SettingsButton' 'run 0.5' "press Background${n}Button" \
    'press SettingsCloseButton' 'run 0.5'
  rm "$out/background$n-"*.jpg
  parts+=("background$n")
done
side_by_side backgrounds "${parts[@]}"

for n in 0 1; do
  shoot "faces$n" fresh 'run 6' 'press MenuButton' 'press SettingsButton' 'run 0.5' "press FaceSet${n}Button" \
    'press SettingsCloseButton' 'run 0.5'
  rm "$out/faces$n-"*.jpg
done
side_by_side faces faces0 faces1

ls -l "$out"/*.jpg
