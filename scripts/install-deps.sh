#!/usr/bin/env bash
# Installs what building and testing KinWeave needs on Debian 12. Safe to run again.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libbenchmark-dev libzip-dev python3 qt6-base-dev)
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
