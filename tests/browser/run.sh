#!/usr/bin/env bash
# Runs one browser test script with node: ./run.sh TEST.mjs ARGS... It is skipped (exit
# status 77) when node is not installed; the script itself skips without Chromium.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v node >/dev/null 2>&1; then
  echo "SKIPPED: node is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
exec node "$here/$1" "${@:2}"
