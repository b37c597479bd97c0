#!/usr/bin/env bash
# Draws the map images (77 u50.gif, 113 euro.gif), the thirty density markers (78..107)
# and the two map page templates (108, 114) from public-domain atlas data: US Census state
# boundaries (npm us-atlas) and Natural Earth countries (npm world-atlas), projected with
# d3-geo. The outputs are committed, so building the program needs none of this.
#
#   ATLAS_DIR=/tmp/atlas bash support/draw_map_images.sh
#
# ATLAS_DIR is a scratch folder outside the repository in which
#   npm install us-atlas world-atlas d3-geo topojson-client
# has been run. Needs node and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
atlas=${ATLAS_DIR:?set ATLAS_DIR to a folder with the atlas npm packages installed}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MAGICK_TEMPORARY_PATH=${MAGICK_TEMPORARY_PATH:-$work}
node "$here/draw_maps.mjs" "$atlas" "$work" "$here/templates"
# Maps: rendered at twice the size and scaled down, for smooth borders in few colours.
for map in 77:u50 113:euro; do
  /usr/bin/convert -background none -density 192 "$work/${map#*:}.svg" -resize 50% \
    -colors 64 "$here/images/${map%%:*}-${map#*:}.gif"
done
# Density markers "d" + period + width + weight, 17 pixels high. The period is a colour and
# a pattern (so it reads in grey print too); the weight is the frame: pale with a hairline
# below a fiftieth of the mapped births, a thin dark frame to a twentieth, a thick dark
# frame above.
paper='#fffaf0'
colours=('#7a2418' '#b4571c' '#b8860b' '#4f7a2c' '#2b6a8c')
pattern() { # band width height: draws the band's pattern on a canvas of that size
  local band=$1 w=$2 h=$3 c=${colours[$(($1 - 1))]} draw=() k
  case $band in
    1) /usr/bin/convert -size "${w}x$h" "xc:$c" "$work/inner.png"; return ;;
    2) for ((k = -h; k < w; k += 4)); do draw+=(-draw "line $k,$h $((k + h)),0"); done
       /usr/bin/convert -size "${w}x$h" "xc:$paper" -stroke "$c" -strokewidth 1.5 "${draw[@]}" \
         "$work/inner.png" ;;
    3) for ((k = 1; k < h; k += 3)); do draw+=(-draw "rectangle 0,$k $w,$((k + 1))"); done
       /usr/bin/convert -size "${w}x$h" "xc:$paper" -fill "$c" "${draw[@]}" "$work/inner.png" ;;
    4) local x y
       for ((y = 1; y < h; y += 3)); do
         for ((x = 1 + (y / 3) % 2; x < w; x += 3)); do draw+=(-draw "rectangle $x,$y $((x + 1)),$((y + 1))"); done
       done
       /usr/bin/convert -size "${w}x$h" "xc:$paper" -fill "$c" "${draw[@]}" "$work/inner.png" ;;
    5) for ((k = 1; k < w; k += 3)); do draw+=(-draw "rectangle $k,0 $((k + 1)),$h"); done
       /usr/bin/convert -size "${w}x$h" "xc:$paper" -fill "$c" "${draw[@]}" "$work/inner.png" ;;
  esac
}
codes=(115 215 315 415 515 138 238 338 438 538)
weights=(h m s)
for z in 0 1 2; do
  for j in 0 1 2 3 4 5 6 7 8 9; do
    code=${codes[$j]} band=${codes[$j]:0:1} width=${codes[$j]:1} weight=${weights[$z]}
    case $weight in
      s) frame=1 frameColour=${colours[$((band - 1))]} pale=(-fill white -colorize 55%) ;;
      m) frame=1 frameColour='#3b2a14' pale=() ;;
      h) frame=3 frameColour='#111111' pale=() ;;
    esac
    pattern "$band" $((width - 2 * frame)) $((17 - 2 * frame))
    /usr/bin/convert "$work/inner.png" "${pale[@]}" -bordercolor "$frameColour" -border "$frame" \
      "$here/images/$((78 + 10 * z + j))-d$code$weight.gif"
  done
done
