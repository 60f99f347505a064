#!/usr/bin/env bash
# Draws the pictures of the real-prize games with ImageMagick into the folder given as $1, laid
# out as the local game server serves them under /images/: prizes/<name>.png (256x256, the prize
# on a soft round backdrop with its name) and sponsors/<name>.png (320x96, a word mark with an
# emblem). Nothing is downloaded; letters come from the DejaVu fonts of the system.
set -euo pipefail
out="${1:?usage: make.sh OUTPUT_FOLDER}"
mkdir -p "$out/prizes" "$out/sponsors"

INK='#1a1f4d'
BACKDROP='#fff3d6'
RIM='#ffc107'
METAL='#90a4ae'
METAL_DARK='#455a64'
LEATHER='#6d4c41'
WICKER='#c68a3a'
WICKER_DARK='#8d5a1e'
NORTHWIND='#00695c'
BLUEPEAK='#1565c0'

font_dir="${LOTTAMO_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
bold="$font_dir/DejaVuSans-Bold.ttf"

# The round backdrop every prize stands on, and its name on a label along the bottom, dark on
# light so it reads on any tile.
prize() {
  local name="$1" caption="$2"
  shift 2
  convert -size 256x256 xc:none \
    -fill "$BACKDROP" -stroke "$RIM" -strokewidth 6 -draw 'circle 128,112 128,8' \
    "$@" \
    -fill "$BACKDROP" -stroke "$RIM" -strokewidth 4 -draw 'roundrectangle 10,206 245,251 20,20' \
    -stroke none -fill "$INK" -font "$bold" -pointsize 24 -gravity south -annotate +0+11 "$caption" \
    "$out/prizes/$name.png"
}

# ImageMagick closes every stroked path, so the headband is a ring with its lower half covered.
prize headphones 'Headphones' \
  -stroke none -fill "$INK" -draw 'circle 128,112 128,39' \
  -fill "$BACKDROP" -draw 'circle 128,112 128,53' -draw 'rectangle 55,113 201,185' \
  -fill "$INK" -draw 'roundrectangle 46,104 86,176 16,16' \
  -draw 'roundrectangle 170,104 210,176 16,16' \
  -fill "$METAL" -draw 'roundrectangle 56,116 76,164 8,8' -draw 'roundrectangle 180,116 200,164 8,8'

prize watch 'Smart Watch' \
  -stroke none -fill "$LEATHER" -draw 'roundrectangle 100,26 156,206 18,18' \
  -fill "$METAL_DARK" -draw 'roundrectangle 76,62 180,170 26,26' \
  -fill '#263238' -draw 'roundrectangle 86,72 170,160 18,18' \
  -fill "$RIM" -draw 'rectangle 96,130 108,148' -draw 'rectangle 114,112 126,148' \
  -draw 'rectangle 132,96 144,148' -draw 'rectangle 150,120 160,148' \
  -fill white -font "$bold" -pointsize 20 -gravity northwest -annotate +102+76 '10:05'

prize hamper 'Gift Hamper' \
  -stroke none -fill "$WICKER_DARK" -draw 'ellipse 128,104 60,58 180,360' \
  -fill "$BACKDROP" -draw 'ellipse 128,104 50,48 180,360' \
  -fill '#2e7d32' -draw 'roundrectangle 84,58 104,112 8,8' \
  -fill '#c62828' -draw 'circle 132,100 132,78' -fill '#ff8f00' -draw 'circle 166,104 166,88' \
  -fill "$WICKER" -draw 'polygon 50,104 206,104 186,188 70,188' \
  -fill none -stroke "$WICKER_DARK" -strokewidth 4 \
  -draw 'line 56,128 200,128' -draw 'line 62,152 194,152' -draw 'line 68,174 188,174' \
  -draw 'line 100,104 106,188' -draw 'line 128,104 128,188' -draw 'line 156,104 150,188'

# Sponsors: an emblem in the sponsor's colour and its name beside it, on white.
sponsor() {
  local name="$1" word="$2" colour="$3"
  shift 3
  convert -size 320x96 xc:white -fill "$colour" -stroke none "$@" \
    -font "$bold" -pointsize 34 -fill "$colour" -gravity west -annotate +92+0 "$word" \
    "$out/sponsors/$name.png"
}
sponsor northwind 'Northwind' "$NORTHWIND" \
  -draw 'circle 46,48 46,10' -fill white -draw 'polygon 46,16 56,48 46,80 36,48' \
  -fill "$NORTHWIND" -draw 'circle 46,48 46,42'
sponsor bluepeak 'Bluepeak' "$BLUEPEAK" \
  -draw 'polygon 10,82 38,22 54,52 64,38 84,82' -fill white -draw 'polygon 32,36 38,22 44,34'
