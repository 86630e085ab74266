#!/usr/bin/env bash
# The headless driver on a fresh store file: `dump` shows the empty table, and the store file is
# written when the driver quits.
set -euo pipefail
driver="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

answer="$(echo dump | "$driver" --store "$work/store.json")"
for expected in '"free":[-1,-1,-1,-1]' '"tableau":[[],[],[],[],[],[],[],[]]' '"foundations":[[],[],[],[]]'; do
  if [[ "$answer" != *"$expected"* ]]; then
    echo "dump of a fresh store lacks $expected: $answer"
    exit 1
  fi
done

printf 'run 6\nquit\n' | "$driver" --store "$work/store.json" > /dev/null
grep -q '"TotalPlayed": *1' "$work/store.json" || { echo "the store was not saved: $(cat "$work/store.json")"; exit 1; }

# A damaged store is set aside, never deleted, and the game starts afresh.
echo 'not a store' > "$work/store.json"
answer="$(printf 'log\n' | "$driver" --store "$work/store.json")"
[ -f "$work/store.json.damaged-1" ] || { echo "the damaged store was not kept aside"; exit 1; }
[[ "$answer" == *"damaged"* || "$answer" == *"aside"* ]] || { echo "no log line about the damaged store: $answer"; exit 1; }

# A store with a value the game cannot hold keeps the rest; it is read once, so one copy of the
# file is kept and the dropped key is logged once.
rm -f "$work"/store.json*
echo '{"TotalPlayed": 3, "Orient": [1]}' > "$work/store.json"
answer="$(printf 'log\n' | "$driver" --store "$work/store.json")"
[ -f "$work/store.json.damaged-1" ] || { echo "no copy of the store with a dropped key was kept"; exit 1; }
[ ! -e "$work/store.json.damaged-2" ] || { echo "the store was read twice and copied twice"; exit 1; }
mentions="$(grep -o 'dropped key' <<< "$answer" | wc -l)"
[ "$mentions" -eq 1 ] || { echo "the dropped key is logged $mentions times: $answer"; exit 1; }
# Past the file-size limit a save fails as on a full disk: the game plays on, the store stays
# whole and the log says so once. The store is larger than the limit of 1 KB from the start.
rm -f "$work"/store.json*
original="{\"TotalPlayed\": 3, \"Note\": \"$(printf '%02000d' 0)\"}"
echo "$original" > "$work/store.json"
answer="$( (ulimit -f 1; printf 'run 8\ndump\nlog\nquit\n' | "$driver" --store "$work/store.json") )" \
  || { echo "the game did not survive the file-size limit: $answer"; exit 1; }
[[ "$answer" == *'"state":"playing"'* ]] || { echo "the game stopped playing past the file-size limit: $answer"; exit 1; }
[ "$(cat "$work/store.json")" = "$original" ] || { echo "the store was not left whole: $(cat "$work/store.json")"; exit 1; }
failures="$(grep -o 'keeps its changes in memory' <<< "$answer" | wc -l)"
[ "$failures" -eq 1 ] || { echo "the failing save is logged $failures times: $answer"; exit 1; }
echo "1 passed, 0 failed"
