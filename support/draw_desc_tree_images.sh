#!/usr/bin/env bash
# Draws the connectors of the descendant-tree group pages into
# support/images: grey lines 2 pixels wide, as on the Compact tree pages, on a transparent
# ground, at the sizes template 61 shows them. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/images"
export MAGICK_TEMPORARY_PATH=${MAGICK_TEMPORARY_PATH:-$(mktemp -d)}
grey='#8a7f70'
ink='#3b2a14'
piece() { # number name size draw...
  local n=$1 name=$2 size=$3; shift 3
  convert -size "$size" xc:none -stroke "$grey" -strokewidth 2 -fill none "$@" "$n-$name"
}
# f1: the marriage joiner between a grandfather and a grandmother; f2: between the couple
piece 64 f1.gif 24x16 -draw 'line 0,5 23,5' -draw 'line 0,10 23,10'
piece 65 f2.gif 48x16 -draw 'line 0,5 47,5' -draw 'line 0,10 47,10'
# f3, f4: from the husband's and the wife's parents down to the spouse
piece 66 f3.gif 24x24 -draw 'line 11,0 11,23'
piece 67 f4.gif 24x24 -draw 'line 11,0 11,23'
# f5: from the couple down to the line of the children
piece 68 f5.gif 24x24 -draw 'line 11,0 11,23'
# f8: the link to a child's own family, a small fork of descendants
convert -size 16x16 xc:none -stroke "$ink" -strokewidth 1.5 -fill none \
  -draw 'line 8,1 8,7' -draw 'line 3,7 13,7' -draw 'line 3,7 3,12' -draw 'line 13,7 13,12' \
  -fill "$ink" -stroke none -draw 'circle 3,13 3,15' -draw 'circle 13,13 13,15' 71-f8.gif
# f10, f11: in place of f3 and f4 when those parents are unknown: nothing to join
piece 72 f10.gif 24x24
piece 73 f11.gif 24x24
# f12: from the line of the children across to a child, stretched to fit
piece 74 f12.gif 40x8 -draw 'line 0,3 39,3'
# bgdt.jpg: the page background, the same parchment as the other text pages
bash ../texture.sh 75 '#ece1c6' 75-bgdt.jpg
