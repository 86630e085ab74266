#!/usr/bin/env bash
# Builds the browser version and leaves it in DIR as a folder any static host serves as it is:
# the files under their hashed names, their gzip and brotli copies, and the headers files
# (_headers for Netlify and Cloudflare Pages, .htaccess for Apache; the security policy is in
# the page too, for hosts that take no headers). bash scripts/web-publish.sh DIR
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ]; then
  echo "usage: bash scripts/web-publish.sh DIR" >&2
  exit 2
fi
target="$1"
# A folder is replaced only when it is empty or an earlier publish; anything else is the owner's.
if [ -d "$target" ] && [ -n "$(ls -A "$target")" ] && ! { [ -f "$target/sw.js" ] && [ -f "$target/_headers" ]; }; then
  echo "$target holds other files; give an empty folder or an earlier publish" >&2
  exit 1
fi

bash scripts/web-build.sh
mkdir -p "$target"
find "$target" -mindepth 1 -delete
cp -a build/web/site/. "$target/"
echo "Published to $target: $(find "$target" -type f | wc -l) files, $(du -sh "$target" | cut -f1)."
echo "Upload the folder's contents, the dot file included, to the site's root on any https host."
