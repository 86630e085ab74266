#!/usr/bin/env bash
# Checks that every C++ file matches .clang-format and every script of the page, its build and its
# checks matches .prettierrc.json; names each file that differs.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (run: clang-format -i $file)"
    status=1
  fi
done < <(git ls-files '*.cpp' '*.h')

prettier=tests/web/node_modules/.bin/prettier
mapfile -t scripts < <(git ls-files '*.js' '*.mjs')
if ! "$prettier" --check --log-level warn "${scripts[@]}"; then
  echo "not formatted: the scripts above (run: $prettier --write FILE)"
  status=1
fi
exit $status
