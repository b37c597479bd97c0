#!/usr/bin/env bash
# Runs the support/make_*.py scripts into a temporary folder and fails when what they write
# differs from the committed files: the templates in support/templates and the character
# set tables in src/gedcom.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

python3 support/make_tree_templates.py "$out" >/dev/null
python3 support/make_group_template.py "$out/26-group-classic.htm"
python3 support/make_desc_tree_template.py "$out/61-group-desc-tree.htm"
mkdir -p "$out/charset/src/gedcom"
(cd "$out/charset" && python3 "$root/support/make_charset_tables.py")

status=0
compare() {
  if ! cmp -s "$1" "$2"; then
    echo "$2 differs from what its script writes:" >&2
    diff "$2" "$1" | head -20 >&2 || true
    status=1
  fi
}
for name in 25-tree-classic.htm 35-tree-vertical.htm 36-tree-compact.htm \
            26-group-classic.htm 61-group-desc-tree.htm; do
  compare "$out/$name" "support/templates/$name"
done
compare "$out/charset/src/gedcom/charset_tables.inc" src/gedcom/charset_tables.inc
if [ "$status" -eq 0 ]; then echo "generated files match their scripts"; fi
exit "$status"
