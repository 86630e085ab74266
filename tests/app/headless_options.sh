#!/usr/bin/env bash
# The headless driver refuses the options only the desktop program acts on, with its usage line,
# rather than starting and ignoring them.
set -uo pipefail
driver="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for option in --script --screenshot; do
  echo dump | "$driver" "$option" "$work/file" > "$work/out.txt" 2> "$work/err.txt"
  status=$?
  if [ "$status" -ne 2 ]; then
    echo "velmora-headless $option: exit status $status, not 2"
    exit 1
  fi
  if [ -s "$work/out.txt" ]; then
    echo "velmora-headless $option ran the game: $(head -c 200 "$work/out.txt")"
    exit 1
  fi
  grep -q "option $option is not used" "$work/err.txt" && grep -q "^usage: velmora-headless" "$work/err.txt" ||
    { echo "velmora-headless $option: no refusal and usage line: $(cat "$work/err.txt")"; exit 1; }
done
echo "2 passed, 0 failed"
