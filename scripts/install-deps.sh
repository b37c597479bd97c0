#!/usr/bin/env bash
# Installs what building and testing KinWeave needs on Debian 12. Safe to run again.
set -euo pipefail
# chromium, node and npm run the browser tests; clang and libclang-rt-14-dev (libFuzzer and
# the sanitizer runtimes) are for scripts/fuzz.sh; libzip-dev reads GEDZIP archives;
# libmimalloc-dev is the allocator the programs are linked with.
packages=(cmake g++ make libgtest-dev libbenchmark-dev libzip-dev libmimalloc-dev python3
  qt6-base-dev chromium clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node installed some other way (with its own npm) is used as it is.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
# playwright-core drives Chromium in the browser tests and axe-core checks the pages there;
# both go into tests/browser/node_modules.
cd "$(dirname "$0")/../tests/browser"
[ -d node_modules/playwright-core ] && [ -d node_modules/axe-core ] || npm ci --no-audit --no-fund --loglevel=error
