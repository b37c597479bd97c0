#!/usr/bin/env bash
# Draws the example family's portraits from simple shapes: a head and shoulders on a
# studio backdrop, toned like old prints. The outputs are committed; run this only to
# change them. Needs ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
export MAGICK_TEMPORARY_PATH=${MAGICK_TEMPORARY_PATH:-$(mktemp -d)}
C=convert
skin='#e6c6a2'

portrait() { # file backdrop coat hair long-hair(0/1) tone(sepia %, 0 for none) [size]
  local file=$1 back=$2 coat=$3 hair=$4 long=$5 tone=$6 size=${7:-240x300}
  local behind=() toning=()
  if [ "$long" = 1 ]; then behind=(-fill "$hair" -draw 'ellipse 120,150 62,78 0,360'); fi
  if [ "$tone" != 0 ]; then toning=(-sepia-tone "$tone%"); fi
  $C -size 240x300 radial-gradient:"#f1e6cf-$back" \
    "${behind[@]}" \
    -fill "$coat" -draw 'ellipse 120,330 112,110 0,360' \
    -fill "$skin" -draw 'rectangle 106,185 134,232' -draw 'ellipse 120,148 44,56 0,360' \
    -fill "$hair" -draw 'ellipse 120,112 47,34 180,360' -draw 'rectangle 73,108 167,116' \
    -fill '#3b2a14' -draw 'circle 104,146 107,146' -draw 'circle 136,146 139,146' \
    -stroke '#8a4a3a' -strokewidth 2 -fill none -draw 'arc 106,165 134,182 20,160' \
    -stroke none -fill '#ffffff' -draw 'polygon 104,232 120,262 136,232' \
    "${toning[@]}" -bordercolor '#f4ecd8' -border 8 -resize "$size" -quality 82 "$file"
}

# Three generations of Hartwells and Kowalskis; "$" in a list marks a thumbnail, and a
# thumbnail is the same picture drawn small.
portrait edward.jpg '#8c7654' '#2f3640' '#4a3423' 0 80
portrait edward-1944.jpg '#7c8a96' '#4b5320' '#4a3423' 0 0
portrait margaret.jpg '#9a8060' '#7a3b4c' '#6b4a2a' 1 80
portrait samuel.jpg '#7d6a4e' '#2b2b2b' '#7a7a7a' 0 85
# The wedding picture: the two side by side on one print.
portrait groom.tmp.jpg '#85725a' '#3a3024' '#5a4030' 0 85 150x188
portrait bride.tmp.jpg '#85725a' '#e8e0d0' '#a0522d' 1 85 150x188
$C groom.tmp.jpg bride.tmp.jpg +append -quality 82 samuel-bridget.jpg
rm groom.tmp.jpg bride.tmp.jpg
portrait bridget.jpg '#8d7658' '#30402e' '#a0522d' 1 85
portrait jan.jpg '#7a6a50' '#3d3528' '#2b1d12' 0 90
portrait thomas.jpg '#74624a' '#262626' '#bdbdbd' 0 95
portrait walter.jpg '#6f8ca0' '#26466d' '#5b3b22' 0 0
