#!/usr/bin/env bash
# Installs what is missing, checks that the generated templates match their scripts, builds,
# and runs the whole test suite; the reading tests run a second time under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-templates.sh
jobs=$(nproc)
cmake -S . -B build -DKINWEAVE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-sanitize -DKINWEAVE_WERROR=ON -DKINWEAVE_SANITIZE=ON -DKINWEAVE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j"$jobs" --target kinweave_gedcom_tests kinweave_check_tests
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L "gedcom|check"
bash scripts/fuzz.sh 60
