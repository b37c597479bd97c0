#!/usr/bin/env bash
# Fuzzes whole runs with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   bash scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]   (default 60 seconds)
# Builds build-fuzz with clang, gathers the seed corpus (../shared/gedcom, examples/) into
# build-fuzz/seeds with option bytes in front, keeps what the fuzzer finds in
# build-fuzz/corpus and writes a crashing input to build-fuzz/crash-*. Ends with status 0
# when clang is missing (after saying so), non-zero on a crash, a sanitizer report or a
# site that fails the site check.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; skipping the fuzz run (scripts/install-deps.sh installs it)"
  exit 0
fi
jobs=$(nproc)
cmake -S . -B build-fuzz -DKINWEAVE_FUZZ=ON -DKINWEAVE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs" --target kinweave_fuzz

# Each seed file gets two option bytes in front, cycling through the option sets so that
# every page kind starts with some real files.
seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds" build-fuzz/corpus
options=('\xff\x04' '\x1b\x35' '\x0f\x2a' '\xc8\x41' '\x00\x03' '\x5a\xf6' '\xa7\x10')
i=0
for file in ../shared/gedcom/*.ged ../shared/gedcom/*.GED examples/*.ged; do
  [ -f "$file" ] || continue
  { printf "${options[i % ${#options[@]}]}"; cat "$file"; } >"$seeds/$(basename "$file")"
  i=$((i + 1))
done
[ -d ../shared/gedcom ] || echo "fuzz: ../shared/gedcom is absent; seeding from examples/ only"

cd build-fuzz
./fuzz/kinweave_fuzz corpus seeds -max_total_time="$seconds" -max_len=16384 -timeout=30 \
  -rss_limit_mb=4096 -print_final_stats=1 "$@"
