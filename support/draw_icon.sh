#!/usr/bin/env bash
# Draws the desktop icon of kinweave-gui into support/desktop: a parchment tile with a
# small pedigree, the root at the foot and two generations of ancestors above it.
# The outputs are committed, so building needs no drawing tools. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/desktop"
export MAGICK_TEMPORARY_PATH=${MAGICK_TEMPORARY_PATH:-$(mktemp -d)}
C=/usr/bin/convert
ink='#3b2a14'
paper='#f4ecd8'
leaf='#3f7a2e'
root='#d8e6f5'

$C -size 256x256 xc:none \
  -fill '#c9a86a' -stroke none -draw 'roundrectangle 10,14 246,250 36,36' \
  -fill "$paper" -stroke "$ink" -strokewidth 6 -draw 'roundrectangle 8,8 244,244 34,34' \
  -stroke "$ink" -strokewidth 6 -fill none \
  -draw 'line 128,178 128,146' -draw 'line 72,146 184,146' \
  -draw 'line 72,146 72,120' -draw 'line 184,146 184,120' \
  -draw 'line 72,96 72,78' -draw 'line 44,78 100,78' \
  -draw 'line 184,96 184,78' -draw 'line 156,78 212,78' \
  -draw 'line 44,78 44,62' -draw 'line 100,78 100,62' \
  -draw 'line 156,78 156,62' -draw 'line 212,78 212,62' \
  -strokewidth 5 \
  -fill "$root" -draw 'roundrectangle 92,178 164,214 8,8' \
  -fill "$paper" -draw 'roundrectangle 40,96 104,124 7,7' -draw 'roundrectangle 152,96 216,124 7,7' \
  -fill "$leaf" -draw 'circle 44,48 44,34' -draw 'circle 100,48 100,34' \
  -draw 'circle 156,48 156,34' -draw 'circle 212,48 212,34' \
  kinweave-256.png
$C kinweave-256.png -resize 48x48 kinweave-48.png
