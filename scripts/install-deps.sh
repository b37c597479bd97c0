#!/usr/bin/env bash
# Installs what building and testing KinWeave needs on Debian 12. Safe to run again.
set -euo pipefail
# clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes) are for scripts/fuzz.sh.
packages=(cmake g++ make libgtest-dev libbenchmark-dev python3 qt6-base-dev clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
