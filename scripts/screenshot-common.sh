# What the screenshot scripts share, sourced by them: the project's root as the working folder,
# the release build's desktop program in $game (bash scripts/play.sh builds it), ImageMagick's
# convert in $convert, a $scratch folder that goes when the script ends, and photograph_turned.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
game=build/release/src/app/velmora
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 1; }
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# photograph_turned FOLDER SHOT...: plays each $scratch/SHOT.txt from a fresh store at 720x1280
# and at 1280x720 and keeps the windows as FOLDER/SHOT-portrait-720x1280.jpg and
# FOLDER/SHOT-landscape-1280x720.jpg.
photograph_turned() {
  local folder=$1 shot size shape
  shift
  mkdir -p "$folder"
  for shot in "$@"; do
    for size in 720x1280 1280x720; do
      shape=portrait
      [ "$size" = 1280x720 ] && shape=landscape
      rm -f "$scratch/store.json"
      xvfb-run -a -s "-screen 0 1400x1400x24" "$game" --size "$size" --store "$scratch/store.json" \
        --script "$scratch/$shot.txt" --screenshot "$scratch/$shot.png" >/dev/null 2>&1
      "$convert" "$scratch/$shot.png" -quality 80 "$folder/$shot-$shape-$size.jpg"
    done
  done
  ls -l "$folder"
}
