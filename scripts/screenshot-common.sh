# What the screenshot scripts share, sourced by them: the project's root as the working folder,
# the release build's desktop program in $game (bash scripts/play.sh builds it), ImageMagick's
# convert in $convert, and a $scratch folder that goes when the script ends.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
game=build/release/src/app/velmora
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 1; }
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
