#!/usr/bin/env bash
# Draws the shipped support images into support/images from simple shapes.
# The outputs are committed, so building the program needs no drawing tools.
# Needs ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/images"
export MAGICK_TEMPORARY_PATH=${MAGICK_TEMPORARY_PATH:-$(mktemp -d)}
C=convert
ink='#3b2a14'       # dark brown lines
paper='#f4ecd8'     # light parchment

icon() { # number name size background draw...
  local n=$1 name=$2 size=$3 bgc=$4; shift 4
  $C -size "$size" "xc:$bgc" "$@" "$n-$name"
}
line() { # number name size draw-string: a transparent connector piece
  icon "$1" "$2" "$3" none -stroke "$ink" -strokewidth 2 -fill none -draw "$4"
}
arrow() { # number name size polygon: a filled arrow
  icon "$1" "$2" "$3" none -fill "$ink" -stroke none -draw "polygon $4"
}
texture() { # number name tint: a seamless parchment-like tile in the tint's colour
  bash ../texture.sh "$1" "$3" "$1-$2"
}

# Installed in every site
icon 10 nt.gif 16x16 none -fill '#fff6a8' -stroke "$ink" -draw 'rectangle 2,1 13,14' \
  -draw 'line 4,5 11,5' -draw 'line 4,8 11,8' -draw 'line 4,11 9,11'
$C -size 1x1 xc:none 13-bg.gif
icon 14 bggen.gif 8x8 '#e8dcc0'
icon 15 bgr1.gif 8x8 '#efe4cb'
icon 16 bgr2.gif 8x8 '#e4d5b4'
icon 17 bgu.gif 8x8 '#d9c8a2'
icon 19 gt.gif 16x16 none -fill '#3f7a2e' -stroke "$ink" -draw 'circle 8,6 8,1' \
  -fill '#6b4a22' -draw 'rectangle 7,10 9,15'
# The group-page icon without a tree, for runs without tree pages
icon 115 gt.gif 16x16 none -fill "$paper" -stroke "$ink" -draw 'rectangle 1,3 14,13' \
  -draw 'line 3,6 12,6' -draw 'line 3,9 12,9'
# Installed in every site: a background, the icons of trees 2 to 4, of sources and of
# photos, and an arrow
texture 24 bggs.jpg '#ece1c6'   # index, letter, text and photo pages
for t in 2 3 4; do
  n=$((28 + t))
  icon $n g$t.gif 16x16 none -fill '#3f7a2e' -stroke "$ink" -draw 'circle 8,6 8,1' \
    -fill white -stroke none -pointsize 9 -gravity center -annotate +0-2 "$t"
done
icon 33 st.gif 16x16 none -fill '#d8e6f5' -stroke "$ink" -draw 'rectangle 2,1 13,14' \
  -draw 'line 4,4 11,4' -draw 'line 4,7 11,7' -draw 'line 4,10 11,10'
icon 34 pt.gif 16x16 none -fill '#c9c9c9' -stroke "$ink" -draw 'rectangle 1,4 14,13' \
  -fill "$ink" -draw 'circle 8,9 8,6' -draw 'rectangle 5,2 9,4'
arrow 76 a4.gif 12x12 '1,1 11,6 1,11'
# The tree backgrounds and their previews
texture 62 tbg.jpg '#e9dcbd'    # the default tree background, a shade deeper
texture 63 tree1.jpg '#dfe8cf'
texture 57 tree2.jpg '#d8e2ea'
texture 23 tree3.jpg '#eadbd4'
texture 60 tree4.jpg '#e2dcea'
# The Classic tree style
arrow 11 al.gif 16x16 '15,1 1,8 15,15'
arrow 12 ar.gif 16x16 '1,1 15,8 1,15'
line 20 ld.gif 16x32 'line 0,16 8,16 line 8,16 8,31 line 8,31 15,31'
line 21 lu.gif 16x32 'line 0,16 8,16 line 8,16 8,0 line 8,0 15,0'
line 22 vl.gif 16x16 'line 8,0 8,15'
# The Vertical tree style: drawn at the sizes the Vertical template shows them. The
# lines are 2 pixels of grey along the middle of a 15-pixel connector row.
grey_v='#8a7f70'
rects() { # number name size rectangles...: grey bars on a transparent ground
  local n=$1 name=$2 size=$3; shift 3
  local draw=()
  for r in "$@"; do draw+=(-draw "rectangle $r"); done
  $C -size "$size" xc:none +antialias -fill "$grey_v" -stroke none "${draw[@]}" "$n-$name"
}
up() { # number name width: an up arrow in the middle, its shaft on the bottom edge
  local c=$(($3 / 2))
  arrow "$1" "$2" "${3}x20" "$((c - 2)),19 $((c - 2)),9 $((c - 7)),9 $c,1 $((c + 7)),9 $((c + 2)),9 $((c + 2)),19"
}
up 38 uar.gif 153
up 29 uar90.gif 50
arrow 37 dar.gif 190x20 '93,0 93,10 88,10 95,18 102,10 97,10 97,0'
# The index link of the root's page: an index card (the back arrow beside it is the only
# arrow that leads back).
for n in 39:uur.gif 40:urr.gif; do
  icon "${n%%:*}" "${n#*:}" 170x54 none -fill "$paper" -stroke "$grey_v" -strokewidth 2 \
    -draw 'roundrectangle 40,10 130,44 6,6' -draw 'line 58,20 112,20' -draw 'line 58,27 112,27' \
    -draw 'line 58,34 100,34'
done
$C -size 154x15 xc:none 41-ut1.gif                      # nothing: a parent is missing
for n in 42:ut2.gif 43:ut3.gif 44:ut4.gif 45:ut5.gif; do  # the mother's arm to the drop
  rects "${n%%:*}" "${n#*:}" 154x15 '0,7 153,8' '152,0 153,8'
done
$C -size 153x15 xc:none 46-ut6.gif                      # room kept beside the drop
$C -size 153x15 xc:none 47-ut7.gif
rects 58 ut8.gif 77x15 '0,7 76,8' '0,0 1,8'             # a father's arm from his box
rects 59 ut9.gif 77x15 '0,7 76,8' '75,0 76,8'           # a mother's arm from hers
# The Compact tree style: drawn at the sizes the Compact template shows them, the
# lines 2 pixels wide and centred where the boxes meet them.
grey='#8a7f70'
path() { # number name size draw: a grey connector on a transparent ground
  icon "$1" "$2" "$3" none -stroke "$grey" -strokewidth 2 -fill none -draw "$4"
}
path 51 ct1.gif 30x55 'line 0,27 29,27'
path 52 ct2.gif 100x55 'line 50,54 50,27 line 50,27 99,27'
path 53 ct3.gif 100x55 'line 50,0 50,54'
path 54 ct4.gif 100x55 'line 50,0 50,27 line 50,27 99,27'
path 55 ct5.gif 100x55 'line 0,27 99,27'
path 112 ct6.gif 15x55 'line 0,27 14,27'
arrow 48 car.gif 70x25 '8,10 44,10 44,4 62,12 44,20 44,14 8,14'
arrow 49 cal.gif 70x55 '62,25 26,25 26,19 8,27 26,35 26,29 62,29'
arrow 111 calt.gif 35x55 '30,25 16,25 16,19 3,27 16,35 16,29 30,29'
for n in 50:cur.gif 56:crr.gif; do
  icon "${n%%:*}" "${n#*:}" 170x55 none -fill "$paper" -stroke "$grey_v" -strokewidth 2 \
    -draw 'roundrectangle 40,10 130,45 6,6' -draw 'line 58,20 112,20' -draw 'line 58,28 112,28' \
    -draw 'line 58,36 100,36'
done
# Descendant trees on group pages
bash ../draw_desc_tree_images.sh
# The age statistics bars
icon 109 agm.gif 10x10 '#1a4f8b'
icon 110 agf.gif 10x10 '#8c5a78'
# The maps, the density markers and the map page templates, from atlas data
if [ -n "${ATLAS_DIR:-}" ]; then
  bash ../draw_map_images.sh
else
  echo "draw_images.sh: ATLAS_DIR not set, the map images are left as they are" >&2
fi
