#!/usr/bin/env bash
# Draws the client's pictures with ImageMagick into the folder given as $1, one "<name>.png" per
# sprite name (see README.md for the names and what each is for). Nothing is downloaded: shapes
# are drawn and letters come from the DejaVu fonts of the system.
set -euo pipefail
out="${1:?usage: make.sh OUTPUT_FOLDER}"
mkdir -p "$out"

# Palette: the one place the art's colours are set. Tests read these lines too.
BALL_B='#1e88e5'
BALL_I='#e53935'
BALL_N='#8e24aa'
BALL_G='#43a047'
BALL_O='#fb8c00'
CARD_PAPER='#fff8e7'
CARD_LINE='#d7c9a7'
CELL_PAPER='#ffffff'
GOLD='#ffc107'
GOLD_DARK='#c68a00'
PANEL_PAPER='#fdfcff'
PANEL_EDGE='#7e57c2'
BUTTON_GREEN='#2eb85c'
BUTTON_BLUE='#1e88e5'
BUTTON_ORANGE='#fb8c00'
AVATAR_MALE='#42a5f5'
AVATAR_FEMALE='#ec407a'
SKIN='#ffd7b5'
HAIR='#5d4037'
NIGHT='#1a1f4d'
DUSK='#5e35b1'
SEA='#00897b'
DAUB='#e91e63'

font_dir="${LOTTAMO_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
bold="$font_dir/DejaVuSans-Bold.ttf"

# A ball of one column: a coloured ball with a darker rim, a white face for the number and the
# column's letter on the band above it, lit from the upper left.
ball() {
  local letter="$1" colour="$2"
  convert -size 128x128 xc:none \
    -fill "$colour" -stroke "$colour" -draw 'circle 64,64 64,3' \
    -fill none -stroke '#00000040' -strokewidth 3 -draw 'circle 64,64 64,4' \
    -fill '#ffffff55' -stroke none -draw 'ellipse 44,30 18,10 0,360' \
    -fill white -stroke '#00000030' -strokewidth 1 -draw 'circle 64,70 64,36' \
    -font "$bold" -pointsize 22 -fill white -stroke none -gravity north -annotate +0+6 "$letter" \
    "$out/ball_$letter.png"
}
ball B "$BALL_B"
ball I "$BALL_I"
ball N "$BALL_N"
ball G "$BALL_G"
ball O "$BALL_O"

# A star polygon centred at ($1,$2) with outer radius $3, as ImageMagick points.
star_points() {
  awk -v cx="$1" -v cy="$2" -v r="$3" 'BEGIN {
    pi = atan2(0, -1); s = "";
    for (i = 0; i < 10; i++) {
      rr = (i % 2 == 0) ? r : r * 0.45; a = -pi / 2 + i * pi / 5;
      s = s sprintf("%.1f,%.1f ", cx + rr * cos(a), cy + rr * sin(a));
    }
    print s }'
}

# Cells of a ticket: a plain one for a number and the free centre with its star.
convert -size 96x96 xc:none -fill "$CELL_PAPER" -stroke "$CARD_LINE" -strokewidth 2 \
  -draw 'roundrectangle 2,2 93,93 12,12' "$out/cell.png"
convert -size 96x96 xc:none -fill "$CELL_PAPER" -stroke "$CARD_LINE" -strokewidth 2 \
  -draw 'roundrectangle 2,2 93,93 12,12' \
  -fill "$GOLD" -stroke "$GOLD_DARK" -strokewidth 2 -draw "polygon $(star_points 48 44 30)" \
  -font "$bold" -pointsize 13 -fill "$GOLD_DARK" -stroke none -gravity south -annotate +0+6 'FREE' \
  "$out/cell_free.png"
convert -size 96x96 xc:none -fill "${DAUB}b0" -stroke none -draw 'circle 48,48 48,10' \
  "$out/daub.png"

# A whole ticket card: the BINGO header in the column colours over a 5x5 grid, free centre.
card_args=(-size 500x600 xc:none -fill "$CARD_PAPER" -stroke "$CARD_LINE" -strokewidth 4
  -draw 'roundrectangle 3,3 496,596 28,28')
letters=(B I N G O)
colours=("$BALL_B" "$BALL_I" "$BALL_N" "$BALL_G" "$BALL_O")
for i in 0 1 2 3 4; do
  x0=$((20 + i * 92))
  card_args+=(-fill "${colours[$i]}" -stroke none -draw "roundrectangle $x0,18 $((x0 + 84)),98 14,14"
    -font "$bold" -pointsize 54 -fill white -gravity northwest -annotate "+$((x0 + 24))+25" "${letters[$i]}")
done
for row in 0 1 2 3 4; do
  for col in 0 1 2 3 4; do
    x0=$((20 + col * 92)) y0=$((112 + row * 94))
    card_args+=(-fill "$CELL_PAPER" -stroke "$CARD_LINE" -strokewidth 2
      -draw "roundrectangle $x0,$y0 $((x0 + 84)),$((y0 + 86)) 10,10")
  done
done
card_args+=(-fill "$GOLD" -stroke "$GOLD_DARK" -strokewidth 2 -draw "polygon $(star_points 250 389 30)"
  -font "$bold" -pointsize 14 -fill "$GOLD_DARK" -stroke none -gravity northwest -annotate +229+418 'FREE')
convert "${card_args[@]}" "$out/card.png"

# Game tiles of the lobby: classic games in evening blues, real-prize games in gold, each with
# a row of little balls along the bottom edge so the tile reads as bingo at a glance.
tile() {
  local name="$1" top="$2" bottom="$3" edge="$4"
  convert -size 360x220 "gradient:$top-$bottom" \
    \( -size 360x220 xc:none -fill white -draw 'roundrectangle 0,0 359,219 26,26' \) \
    -alpha set -compose DstIn -composite -compose over \
    -fill none -stroke "$edge" -strokewidth 4 -draw 'roundrectangle 2,2 357,217 24,24' \
    -stroke none \
    -fill "$BALL_B" -draw 'circle 236,196 236,184' -fill "$BALL_I" -draw 'circle 262,196 262,184' \
    -fill "$BALL_N" -draw 'circle 288,196 288,184' -fill "$BALL_G" -draw 'circle 314,196 314,184' \
    -fill "$BALL_O" -draw 'circle 340,196 340,184' \
    "$out/$name.png"
}
tile tile_classic '#3949ab' '#1a237e' '#9fa8da'
tile tile_realprize '#ffb300' '#e65100' '#fff3b0'

# Avatars: a friendly head and shoulders on a round badge.
convert -size 128x128 xc:none -fill "$AVATAR_MALE" -draw 'circle 64,64 64,2' \
  -fill "$SKIN" -draw 'circle 64,52 64,28' -fill "$HAIR" -draw 'ellipse 64,36 25,13 180,360' \
  -fill '#0d47a1' -draw 'ellipse 64,118 40,34 180,360' \
  \( -size 128x128 xc:none -fill white -draw 'circle 64,64 64,2' \) -compose DstIn -composite \
  "$out/avatar_male.png"
convert -size 128x128 xc:none -fill "$AVATAR_FEMALE" -draw 'circle 64,64 64,2' \
  -fill "$HAIR" -draw 'ellipse 64,60 32,36 0,360' \
  -fill "$SKIN" -draw 'circle 64,54 64,32' -fill "$HAIR" -draw 'ellipse 64,38 26,12 180,360' \
  -fill '#ad1457' -draw 'ellipse 64,120 40,34 180,360' \
  \( -size 128x128 xc:none -fill white -draw 'circle 64,64 64,2' \) -compose DstIn -composite \
  "$out/avatar_female.png"

# Panels, buttons and small things.
convert -size 600x400 xc:none -fill '#00000040' -draw 'roundrectangle 8,10 597,397 30,30' \
  -fill "$PANEL_PAPER" -stroke "$PANEL_EDGE" -strokewidth 5 -draw 'roundrectangle 3,3 590,388 28,28' \
  "$out/panel.png"
button() {
  local name="$1" colour="$2"
  convert -size 300x90 xc:none -fill '#00000040' -draw 'roundrectangle 2,8 297,89 40,40' \
    -fill "$colour" -draw 'roundrectangle 2,2 297,82 40,40' \
    -fill '#ffffff40' -draw 'roundrectangle 14,8 285,36 16,16' "$out/$name.png"
}
button button "$BUTTON_GREEN"
button button_blue "$BUTTON_BLUE"
button button_orange "$BUTTON_ORANGE"
convert -size 360x110 xc:none -fill '#00000050' -draw 'roundrectangle 2,10 357,109 50,50' \
  -fill "$BALL_I" -draw 'roundrectangle 2,2 357,100 50,50' \
  -font "$bold" -pointsize 56 -fill white -gravity center -annotate +0-4 'BINGO!' \
  "$out/button_bingo.png"
convert -size 128x128 xc:none -fill none -stroke '#ffffff40' -strokewidth 14 \
  -draw 'circle 64,64 64,12' -stroke "$GOLD" -draw 'ellipse 64,64 52,52 -90,150' "$out/loader.png"
convert -size 96x96 xc:none -fill "$GOLD_DARK" -draw 'circle 48,50 48,4' \
  -fill "$GOLD" -draw 'circle 48,46 48,4' \
  -fill '#fff3b0' -stroke "$GOLD_DARK" -strokewidth 2 -draw "polygon $(star_points 48 46 24)" \
  "$out/coin.png"
convert -size 96x96 xc:none -fill "$GOLD" -stroke "$GOLD_DARK" -strokewidth 3 \
  -draw "polygon $(star_points 48 50 44)" "$out/star.png"
# The sound switch: a speaker with waves while sound is on (the button offers to mute), struck
# through while it is off.
speaker() {
  local name="$1" first="$2" second="$3"
  convert -size 96x96 xc:none -fill "$BUTTON_ORANGE" -draw 'roundrectangle 2,2 93,93 22,22' \
    -fill white -draw 'polygon 20,38 34,38 52,22 52,74 34,58 20,58' \
    -fill none -stroke white -strokewidth 5 -draw "$first" -draw "$second" "$out/$name.png"
}
speaker sound_on 'arc 44,30 72,66 -60,60' 'arc 48,20 84,76 -60,60'
speaker sound_off 'line 60,34 82,62' 'line 82,34 60,62'
convert -size 600x160 xc:none -font "$bold" -pointsize 110 -gravity center \
  -fill "$GOLD_DARK" -annotate +4+6 'LOTTAMO' -fill "$GOLD" -stroke "$DUSK" -strokewidth 3 \
  -annotate +0+0 'LOTTAMO' "$out/logo.png"

# Backgrounds: soft gradients with a scatter of faint balls.
background() {
  local name="$1" top="$2" bottom="$3"
  local args=(-size 1280x720 "gradient:$top-$bottom")
  local i=0
  while ((i < 18)); do
    local x=$(((i * 379 + 97) % 1280)) y=$(((i * i * 53 + i * 211 + 53) % 720)) r=$((30 + (i * 37) % 60))
    args+=(-fill '#ffffff12' -draw "circle $x,$y $x,$((y + r))")
    i=$((i + 1))
  done
  convert "${args[@]}" "$out/$name.png"
}
background bg_lobby "$DUSK" "$NIGHT"
background bg_game "$SEA" "$NIGHT"
source "$(dirname "${BASH_SOURCE[0]}")/make-social.sh"
