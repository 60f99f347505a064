#!/usr/bin/env bash
# Draws the client's pictures with ImageMagick into the folder given as $1, one "<name>.png" per
# sprite name (see README.md for the names and what each is for). Nothing is downloaded: shapes
# are drawn and letters come from the DejaVu fonts of the system.
set -euo pipefail
out="${1:?usage: make.sh OUTPUT_FOLDER}"
mkdir -p "$out"

# Palette: the one place the art's colours are set. Tests read these lines too.
# Every colour that carries white words is dark enough for them (WCAG 4.5:1 or better).
BALL_B='#1565c0'
BALL_I='#c62828'
BALL_N='#8e24aa'
BALL_G='#2e7d32'
BALL_O='#b34d00'
CARD_PAPER='#fff8e7'
CARD_LINE='#d7c9a7'
CELL_PAPER='#ffffff'
GOLD='#ffc107'
GOLD_DARK='#c68a00'
PANEL_PAPER='#fdfcff'
PANEL_EDGE='#7e57c2'
BUTTON_GREEN='#1b7a3d'
BUTTON_BLUE='#1565c0'
BUTTON_ORANGE='#b34d00'
AVATAR_MALE='#42a5f5'
AVATAR_FEMALE='#ec407a'
SKIN='#ffd7b5'
HAIR='#5d4037'
NIGHT='#1a1f4d'
DUSK='#5e35b1'
SEA='#00695c'
DAUB='#e91e63'
# The balls of the colour-blind-safe palette: hues told apart without red and green (after Okabe
# and Ito), darkened for white words, and a face of its own shape for each column.
SAFE_B='#005a8c'
SAFE_I='#b35000'
SAFE_N='#7a3d6a'
SAFE_G='#00705a'
SAFE_O='#262626'
BOARD='#141a44'
BOARD_CELL='#222a66'
REAL_TOP='#b34d00'
REAL_BOTTOM='#7a2600'
REAL_EDGE='#ffd54f'

font_dir="${LOTTAMO_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
bold="$font_dir/DejaVuSans-Bold.ttf"

# A ball of one column: a coloured ball with a darker rim, lit from the upper left, with a white
# face low on it for the number and the band above the face for the column's letter (the scene
# writes both, the number dark on the face and the letter white on the band).
ball() {
  local letter="$1" colour="$2"
  convert -size 128x128 xc:none \
    -fill "$colour" -stroke "$colour" -draw 'circle 64,64 64,3' \
    -fill none -stroke '#00000040' -strokewidth 3 -draw 'circle 64,64 64,4' \
    -fill '#ffffff40' -stroke none -draw 'ellipse 40,24 14,7 0,360' \
    -fill white -stroke '#00000030' -strokewidth 1 -draw 'circle 64,74 64,40' \
    "$out/ball_$letter.png"
}
# The same in the safe palette, the face shaped by column: circle, square, hexagon, diamond, pill.
safe_ball() {
  local letter="$1" colour="$2" face="$3"
  convert -size 128x128 xc:none \
    -fill "$colour" -stroke "$colour" -draw 'circle 64,64 64,3' \
    -fill none -stroke '#00000040' -strokewidth 3 -draw 'circle 64,64 64,4' \
    -fill white -stroke '#00000030' -strokewidth 1 -draw "$face" \
    "$out/ball_safe_$letter.png"
}
safe_ball B "$SAFE_B" 'circle 64,74 64,40'
safe_ball I "$SAFE_I" 'roundrectangle 30,40 98,108 8,8'
safe_ball N "$SAFE_N" 'polygon 44,38 84,38 104,74 84,110 44,110 24,74'
safe_ball G "$SAFE_G" 'polygon 64,32 106,74 64,116 22,74'
safe_ball O "$SAFE_O" 'roundrectangle 18,50 110,100 25,25'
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
# A daub: a ring of ink with a light wash inside, so the number under it stays readable.
convert -size 96x96 xc:none -fill "${DAUB}40" -stroke "$DAUB" -strokewidth 4 \
  -draw 'circle 48,48 48,4' "$out/daub.png"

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

# Game tiles of the lobby: classic games in evening blues, real-prize games in deep amber with a
# gold edge. Both are dark enough for white words anywhere on them, and plain, so the words and
# pictures the scene puts on them have the tile to themselves.
tile() {
  local name="$1" top="$2" bottom="$3" edge="$4"
  convert -size 360x220 "gradient:$top-$bottom" \
    \( -size 360x220 xc:none -fill white -draw 'roundrectangle 0,0 359,219 26,26' \) \
    -alpha set -compose DstIn -composite -compose over \
    -fill none -stroke "$edge" -strokewidth 4 -draw 'roundrectangle 2,2 357,217 24,24' \
    "$out/$name.png"
}
tile tile_classic '#3949ab' '#1a237e' '#9fa8da'
tile tile_realprize "$REAL_TOP" "$REAL_BOTTOM" "$REAL_EDGE"

# The called-numbers board: a column of the five letters in their ball colours on the left, then
# fifteen cells a row for the numbers, which the scene writes over the cells.
board_args=(-size 800x250 xc:none -fill "$BOARD" -draw 'roundrectangle 0,0 799,249 18,18')
for i in 0 1 2 3 4; do
  y0=$((5 + i * 48))
  board_args+=(-fill "${colours[$i]}" -draw "roundrectangle 5,$y0 49,$((y0 + 43)) 8,8"
    -font "$bold" -pointsize 30 -fill white -gravity northwest -annotate "+$((14 + (i == 1) * 8))+$((y0 + 4))" "${letters[$i]}")
  for col in $(seq 0 14); do
    x0=$((55 + col * 49))
    board_args+=(-fill "$BOARD_CELL" -draw "roundrectangle $x0,$y0 $((x0 + 45)),$((y0 + 43)) 7,7")
  done
done
convert "${board_args[@]}" "$out/board.png"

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
convert -size 400x600 xc:none -fill '#00000040' -draw 'roundrectangle 8,10 397,597 30,30' \
  -fill "$PANEL_PAPER" -stroke "$PANEL_EDGE" -strokewidth 5 -draw 'roundrectangle 3,3 390,588 28,28' \
  "$out/panel_tall.png"
button() {
  local name="$1" colour="$2"
  convert -size 300x90 xc:none -fill '#00000040' -draw 'roundrectangle 2,8 297,89 40,40' \
    -fill "$colour" -draw 'roundrectangle 2,2 297,82 40,40' \
    -fill '#ffffff30' -draw 'roundrectangle 24,6 275,16 5,5' "$out/$name.png"
}
# Square buttons for a symbol (the menu, back): the same look on a square.
square_button() {
  local name="$1" colour="$2"
  convert -size 96x96 xc:none -fill '#00000040' -draw 'roundrectangle 2,8 93,95 22,22' \
    -fill "$colour" -draw 'roundrectangle 2,2 93,88 22,22' \
    -fill '#ffffff30' -draw 'roundrectangle 14,6 81,14 4,4' "$out/$name.png"
}
square_button button_square_blue "$BUTTON_BLUE"
square_button button_square_orange "$BUTTON_ORANGE"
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

# Backgrounds: soft gradients with a scatter of faint balls, for screens held wide and, as
# "<name>_tall", upright, so the balls stay round at either shape.
background() {
  local name="$1" top="$2" bottom="$3" width="$4" height="$5"
  local args=(-size "${width}x${height}" "gradient:$top-$bottom")
  local i=0
  while ((i < 18)); do
    local x=$(((i * 379 + 97) % width)) y=$(((i * i * 53 + i * 211 + 53) % height)) r=$((30 + (i * 37) % 60))
    args+=(-fill '#ffffff12' -draw "circle $x,$y $x,$((y + r))")
    i=$((i + 1))
  done
  convert "${args[@]}" "$out/$name.png"
}
background bg_lobby "$DUSK" "$NIGHT" 1280 720
background bg_game "$SEA" "$NIGHT" 1280 720
background bg_lobby_tall "$DUSK" "$NIGHT" 720 1280
background bg_game_tall "$SEA" "$NIGHT" 720 1280
source "$(dirname "${BASH_SOURCE[0]}")/make-social.sh"
source "$(dirname "${BASH_SOURCE[0]}")/make-promo.sh"
source "$(dirname "${BASH_SOURCE[0]}")/make-reach.sh"
source "$(dirname "${BASH_SOURCE[0]}")/make-wallet.sh"
