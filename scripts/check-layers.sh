#!/usr/bin/env bash
# Checks every #include "..." under src/ against the layer order of docs/architecture.md: a folder
# includes its own headers and those of the layers it stands on, never one above it. The known
# exceptions are listed, one include a line, in scripts/layer-exceptions.txt; an entry that no
# longer names a crossing include fails too, so that list can only shrink.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include, lowest first. src/art paints to the card's measures in cards, but
# only the programs in app wire it in: the game itself draws no pixels.
declare -A MAY_INCLUDE=(
  [platform]="platform"
  [platform/backend]="platform platform/backend"
  [platform/sdl]="platform platform/backend platform/sdl"
  [platform/web]="platform platform/backend platform/web"
  [art]="platform cards art"
  [cards]="platform cards"
  [solver]="platform cards solver"
  [flow]="platform cards solver flow"
  [ui]="platform cards solver flow ui"
  [menus]="platform cards solver flow ui menus"
  [scene]="platform cards solver flow ui menus scene"
  [app]="platform platform/backend platform/sdl platform/web art cards solver flow ui menus scene app"
)

# The layer of a path below src/: its folder, or its first folder when that is not a layer.
layer_of() {
  local folder
  folder=$(dirname "$1")
  while [[ -z "${MAY_INCLUDE[$folder]+set}" && "$folder" == */* ]]; do folder=$(dirname "$folder"); done
  echo "$folder"
}

exceptions=scripts/layer-exceptions.txt
declare -A allowed=()
while read -r file header; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  allowed["$file $header"]=unused
done < "$exceptions"

status=0
while IFS=: read -r file _ header; do
  from=$(layer_of "${file#src/}")
  to=$(layer_of "$header")
  [[ -z "${MAY_INCLUDE[$from]+set}" || -z "${MAY_INCLUDE[$to]+set}" ]] && continue
  [[ " ${MAY_INCLUDE[$from]} " == *" $to "* ]] && continue
  if [[ -n "${allowed["$file $header"]+set}" ]]; then
    allowed["$file $header"]=used
  else
    echo "against the layers: $file includes $header ($from stands below $to; see docs/architecture.md)"
    status=1
  fi
done < <(git ls-files 'src/*.cpp' 'src/*.h' | xargs grep -HoE '^#include "[^"]+"' | sed -E 's/#include "([^"]+)"/\1/; s/:/::/')

for entry in "${!allowed[@]}"; do
  if [[ "${allowed[$entry]}" == unused ]]; then
    echo "stale exception: $entry no longer crosses a layer; remove it from $exceptions"
    status=1
  fi
done
exit $status
