#!/usr/bin/env bash
# Installs what is missing, builds kinweave and runs it on the example family in a fresh
# program folder; the site is written to example-site/kwvout.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target kinweave
# A fresh program folder every time: the built-in templates are only laid out in an empty one.
rm -rf example-site example-site-desc-tree
# The photo list's pictures live in the program folder, beside the support files.
mkdir -p example-site example-site-desc-tree
cp examples/photos/*.jpg example-site/
cp examples/photos/*.jpg example-site-desc-tree/
# Notes, sources, privacy, statistics, both maps and the search page are on, so the example
# shows note and source pages, masks the living, maps where the family was born and finds
# anyone by name; the photo list gives photo pages, icons and Compact tree thumbnails.
./build/src/kinweave --program-dir example-site --notes --sources --privacy --privacy-year 1930 \
  --stats --map-usa --map-europe --search \
  --photos examples/photos/photos.txt --photo-links --compact-thumbs \
  "$@" examples/hartwell-family.ged
# The same family with the group pages drawn as descendant trees, in example-site-desc-tree.
./build/src/kinweave --program-dir example-site-desc-tree --notes --sources --privacy \
  --privacy-year 1930 --photos examples/photos/photos.txt --photo-links --desc-tree --search \
  "$@" examples/hartwell-family.ged
