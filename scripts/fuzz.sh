#!/usr/bin/env bash
# Runs the fuzzers for as long as you like: `bash scripts/fuzz.sh [SECONDS_EACH] [NAME...]`
# (default 300 seconds each, all five: store_loading high_score_list app_settings driver_commands kept_game).
# Each fuzzer grows its own corpus in build/fuzz-corpus/NAME, starting from the seeds kept in
# fuzz/corpus, so a later run goes on where the last stopped. An input that breaks a promise is
# saved as build/fuzz-corpus/crash-* and the script stops with its name.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-300}"
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(store_loading high_score_list app_settings driver_commands kept_game)

bash scripts/setup.sh
cmake --preset clang-asan
cmake --build --preset clang-asan

declare -A seeds=([store_loading]=store [high_score_list]=high_scores [app_settings]=settings [driver_commands]=driver [kept_game]=kept_game)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for name in "${names[@]}"; do
  seed="${seeds[$name]:?unknown fuzzer $name}"
  corpus="build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  echo "fuzzing $name for $seconds s (corpus $corpus)"
  "build/clang-asan/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -max_len=8192 \
    -dict="fuzz/dict/$seed.dict" -artifact_prefix=build/fuzz-corpus/crash- "$corpus" "fuzz/corpus/$seed"
done
