#!/usr/bin/env bash
# Kills the real headless game with SIGKILL at each step of every store save it makes (through
# strace's fault injection) and checks, each time, that the store left behind is a whole file,
# the old or a new one, and that the next start keeps the statistics.
#
#   bash scripts/kill-test.sh [HEADLESS] [EVERY]
#
# HEADLESS defaults to build/asan/src/app/velmora-headless; EVERY=N tries every Nth step only
# (the test command samples this way; the default, 1, tries them all).
set -euo pipefail
cd "$(dirname "$0")/.."

headless="$(realpath "${1:-build/asan/src/app/velmora-headless}")"
every="${2:-1}"
command -v strace > /dev/null || { echo "kill test: strace is missing (scripts/setup.sh installs it)"; exit 1; }
# LeakSanitizer cannot run under ptrace; the other sanitizers stay on.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
store="$work/store.json"
original='{"gamesWon": 3, "TotalPlayed": 5, "TotalWins": 4, "highest": 1200, "Sounds": 0}'
# A deal (counted at once, saved a second later), play time, and the save at quit.
session=$'run 6\ntap 21\nrun 2\nquit\n'
syscalls=openat,fchmod,write,fsync,close,rename

fresh_store() {
  rm -rf "$work/store"*
  printf '%s\n' "$original" > "$store"
}

# Every syscall of a save, from creating its temporary file to syncing the folder after the
# rename, as "name N": the Nth call of that name in the whole run.
fresh_store
printf '%s' "$session" | strace -f -qq -o "$work/trace" -e trace="$syscalls" "$headless" --store "$store" > /dev/null
points="$(awk -v tmp="$store.tmp-" '
  { name = $2; sub(/\(.*/, "", name); count[name]++ }
  index($0, tmp) && name == "openat" { inside = 1 }
  inside { print name, count[name] }
  inside && name == "rename" { renamed = 1 }
  renamed && name == "fsync" { synced = 1 }
  synced && name == "close" { inside = renamed = synced = 0 }
' "$work/trace")"
total="$(printf '%s\n' "$points" | grep -c . || true)"
[ "$total" -gt 0 ] || { echo "kill test: the session made no save"; exit 1; }

tried=0
failed=0
index=0
while read -r name nth; do
  index=$((index + 1))
  [ $(((index - 1) % every)) -eq 0 ] || continue
  tried=$((tried + 1))
  fresh_store
  status=0
  # In a subshell, so the shell's own "Killed" notice goes where the game's output goes.
  (printf '%s' "$session" | strace -f -qq -o /dev/null -e trace="$name" -e inject="$name:signal=KILL:when=$nth" \
    "$headless" --store "$store") > /dev/null 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "step $index ($name #$nth): the game was not killed there"
    failed=$((failed + 1))
    continue
  fi
  # The next start: nothing damaged, the statistics kept, and no temporary file left over.
  answer="$(printf 'prefs\nlog\nquit\n' | "$headless" --store "$store" 2>&1)"
  problem=""
  case "$answer" in *damaged* | *dropped* | *"set aside"*) problem="the store was not whole" ;; esac
  for kept in '"gamesWon":3' '"TotalWins":4' '"highest":1200' '"Sounds":0'; do
    [[ "$answer" == *"$kept"* ]] || problem="$problem; $kept was lost"
  done
  [[ "$answer" == *'"TotalPlayed":5'* || "$answer" == *'"TotalPlayed":6'* ]] || problem="$problem; TotalPlayed is neither old nor new"
  compgen -G "$store.tmp*" > /dev/null && problem="$problem; a temporary file was left"
  if [ -n "$problem" ]; then
    echo "step $index ($name #$nth): $problem"
    echo "  next start said: ${answer:0:400}"
    failed=$((failed + 1))
  fi
done <<< "$points"

echo "kill test: $tried of $total save steps tried, $failed failed"
[ "$failed" -eq 0 ]
