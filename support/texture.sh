#!/usr/bin/env bash
# Draws a soft parchment texture as a seamless background tile: random noise blurred with
# the tile's own opposite edge as its neighbour (a coarse cloud and a fine grain), so that
# the edges join wherever the tile repeats, without a mirrored pattern. Needs ImageMagick.
#   bash texture.sh SEED TINT OUT.jpg
set -euo pipefail
convert -seed "$1" -size 256x256 -virtual-pixel tile \
  \( xc:gray50 +noise Random -colorspace Gray -blur 0x16 -auto-level \) \
  \( xc:gray50 +noise Random -colorspace Gray -blur 0x0.8 -auto-level \) \
  -compose blend -define compose:args=88 -composite -auto-level +level 88%,100% \
  -colorspace sRGB \( -size 256x256 "xc:$2" \) -compose multiply -composite \
  -type TrueColor -quality 72 "$3"
