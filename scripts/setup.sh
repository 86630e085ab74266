#!/usr/bin/env bash
# Installs what building and testing the game needs on a Debian machine (only what is missing).
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libstb-dev fonts-dejavu-core
  xvfb xauth clang-format clang-14 libclang-rt-14-dev strace
  emscripten nodejs chromium fonttools brotli
)

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Some node builds carry their own npm; Debian's node needs the npm package.
command -v npm > /dev/null || missing+=(npm)

# The browser tests' npm packages (and the scripts' formatter), at the versions the lock file pins:
# installed again when any package the lock file names is missing.
install_browser_test_packages() {
  local folder
  folder="$(dirname "$0")/../tests/web"
  if ! (cd "$folder" && node -e '
      const fs = require("fs");
      const lock = JSON.parse(fs.readFileSync("package-lock.json", "utf8"));
      const missing = Object.keys(lock.packages).filter((path) => path && !fs.existsSync(path));
      process.exit(missing.length ? 1 : 0);' 2>/dev/null); then
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_browser_test_packages
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
# One install at a time: parallel builds on one machine would otherwise trip over dpkg's lock.
exec 9>/tmp/velmora-apt.lock
flock 9
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
flock -u 9
install_browser_test_packages
