#!/usr/bin/env bash
# Installs what is missing, builds kinweave and runs it on the example family; the site
# is written to example-site/kwvout.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target kinweave
./build/src/kinweave --program-dir example-site "$@" examples/hartwell-family.ged
