# Pictures of players together: stickers, emoji, the speech bubble, the chat button, the unread
# badge, the toppers' trophy and the leader's crown. Sourced by make.sh, which sets $out, $bold,
# $font_dir and the palette.

sans="$font_dir/DejaVuSans.ttf"

# A sticker: a tilted-looking badge with a white rim and shadow, a symbol and a word.
sticker() {
  local n="$1" colour="$2" symbol="$3" word="$4"
  local args=(-size 128x128 xc:none -fill '#00000050' -draw 'roundrectangle 8,10 123,125 26,26'
    -fill white -draw 'roundrectangle 3,3 120,118 26,26'
    -fill "$colour" -draw 'roundrectangle 9,9 114,112 20,20'
    -fill '#ffffff30' -draw 'roundrectangle 14,13 109,44 14,14')
  if [[ -n "$symbol" ]]; then
    args+=(-font "$sans" -pointsize 46 -fill white -stroke '#00000030' -strokewidth 1 -gravity north
      -annotate +0+12 "$symbol")
    args+=(-font "$bold" -pointsize "$(word_size "$word")" -fill white -stroke none -gravity south
      -annotate +0+24 "$word")
  else
    args+=(-font "$bold" -pointsize "$(( $(word_size "$word") * 3 / 2 ))" -fill white -stroke '#00000030'
      -strokewidth 1 -gravity center -annotate +0-2 "$word")
  fi
  convert "${args[@]}" "$out/sticker_$n.png"
}
# Short words large, longer ones smaller, so each fits the badge.
word_size() {
  local len=${#1}
  if ((len <= 3)); then echo 30; elif ((len <= 5)); then echo 24; elif ((len <= 7)); then echo 19; else echo 14; fi
}
sticker 1 "$BUTTON_ORANGE" '' 'HI!'
sticker 2 "$BALL_G" '♣' 'GOOD LUCK'
sticker 3 "$BALL_I" '★' 'BINGO!'
sticker 4 "$BALL_N" '!' 'WOW'
sticker 5 "$DAUB" '♥' 'LOVE IT'
sticker 6 "$BALL_B" '✌' 'GG'
sticker 7 "$GOLD_DARK" '☀' 'YAY!'
sticker 8 "$SEA" '☂' 'SO CLOSE'
sticker 9 "$BUTTON_GREEN" '✔' 'THANKS'
sticker 10 "$DUSK" '☺' 'LOL'
sticker 11 "$BALL_O" '♫' 'ONE MORE'
sticker 12 "$NIGHT" '✈' 'BYE!'

# Emoji: round yellow faces, each with its own eyes and mouth.
FACE='#ffca28'
FACE_EDGE='#e0a000'
FEATURE='#3e2723'
face() {
  local n="$1"
  shift
  convert -size 96x96 xc:none -fill "$FACE" -stroke "$FACE_EDGE" -strokewidth 3 -draw 'circle 48,48 48,5' \
    -stroke none "$@" "$out/emoji_$n.png"
}
eyes=(-fill "$FEATURE" -draw 'ellipse 34,38 6,8 0,360' -draw 'ellipse 62,38 6,8 0,360')
smile=(-fill none -stroke "$FEATURE" -strokewidth 5 -draw 'arc 26,40 70,74 20,160')
face 1 "${eyes[@]}" "${smile[@]}"
face 2 -fill none -stroke "$FEATURE" -strokewidth 5 -draw 'arc 24,32 42,46 200,340' -draw 'arc 54,32 72,46 200,340' \
  -stroke none -fill "$FEATURE" -draw 'path "M 24,56 L 72,56 Q 72,82 48,82 Q 24,82 24,56 Z"' \
  -fill "$DAUB" -draw 'ellipse 48,74 12,6 0,360'
face 3 -font "$sans" -pointsize 26 -fill "$DAUB" -gravity northwest -annotate +20+22 '♥' -annotate +50+22 '♥' \
  "${smile[@]}"
face 4 "${eyes[@]}" -fill "$FEATURE" -draw 'ellipse 48,68 10,13 0,360'
face 5 "${eyes[@]}" -fill none -stroke "$FEATURE" -strokewidth 5 -draw 'arc 28,62 68,90 200,340' \
  -stroke none -fill '#4fc3f7' -draw 'path "M 64,48 Q 70,58 64,62 Q 58,58 64,48 Z"'
face 6 -fill "$FEATURE" -draw 'roundrectangle 18,30 45,46 6,6' -draw 'roundrectangle 51,30 78,46 6,6' \
  -draw 'rectangle 44,34 52,37' "${smile[@]}"
face 7 -fill "$FEATURE" -draw 'ellipse 34,38 6,8 0,360' \
  -fill none -stroke "$FEATURE" -strokewidth 5 -draw 'arc 54,32 72,46 200,340' "${smile[@]}"
face 8 -fill "$GOLD_DARK" -stroke "$GOLD_DARK" -strokewidth 1 -draw "polygon $(star_points 33 38 13)" \
  -draw "polygon $(star_points 63 38 13)" -stroke none -fill "$FEATURE" \
  -draw 'path "M 28,58 L 68,58 Q 68,80 48,80 Q 28,80 28,58 Z"'

# The speech bubble a sticker shows in, its tail at the lower left.
convert -size 320x220 xc:none -fill '#00000040' \
  -draw 'path "M 30,14 L 296,14 Q 316,14 316,34 L 316,164 Q 316,184 296,184 L 92,184 L 30,216 L 52,184 L 30,184 Q 10,184 10,164 L 10,34 Q 10,14 30,14 Z"' \
  -fill "$PANEL_PAPER" -stroke "$PANEL_EDGE" -strokewidth 4 \
  -draw 'path "M 26,6 L 292,6 Q 312,6 312,26 L 312,156 Q 312,176 292,176 L 88,176 L 24,210 L 48,176 L 26,176 Q 6,176 6,156 L 6,26 Q 6,6 26,6 Z"' \
  "$out/bubble.png"

# The button that opens the sticker picker: a speech balloon with three dots.
convert -size 96x96 xc:none -fill "$BUTTON_ORANGE" -draw 'roundrectangle 2,2 93,93 22,22' \
  -fill white -draw 'path "M 26,20 L 70,20 Q 80,20 80,30 L 80,56 Q 80,66 70,66 L 40,66 L 24,80 L 28,66 L 26,66 Q 16,66 16,56 L 16,30 Q 16,20 26,20 Z"' \
  -fill "$BUTTON_ORANGE" -draw 'circle 34,43 34,37' -draw 'circle 48,43 48,37' -draw 'circle 62,43 62,37' \
  "$out/chat_icon.png"

# The unread badge: a red disc with a white rim; the count is a text over it.
convert -size 64x64 xc:none -fill white -draw 'circle 32,32 32,1' -fill "$BALL_I" -draw 'circle 32,32 32,5' \
  "$out/badge.png"

# The toppers' trophy and the leader's crown.
convert -size 128x128 xc:none -fill "$GOLD_DARK" -draw 'roundrectangle 34,104 94,122 6,6' \
  -draw 'rectangle 56,80 72,106' \
  -fill none -stroke "$GOLD_DARK" -strokewidth 8 -draw 'arc 8,22 48,70 90,270' -draw 'arc 80,22 120,70 270,90' \
  -stroke none -fill "$GOLD" -draw 'path "M 28,14 L 100,14 L 100,40 Q 100,86 64,86 Q 28,86 28,40 Z"' \
  -fill '#ffffff55' -draw 'roundrectangle 38,20 50,60 6,6' \
  -fill '#fff3b0' -stroke "$GOLD_DARK" -strokewidth 2 -draw "polygon $(star_points 64 46 16)" \
  "$out/trophy.png"
convert -size 96x96 xc:none -fill "$GOLD" -stroke "$GOLD_DARK" -strokewidth 3 \
  -draw 'polygon 10,76 14,26 32,48 48,14 64,48 82,26 86,76' -draw 'roundrectangle 10,72 86,88 4,4' \
  -stroke none -fill "$BALL_I" -draw 'circle 48,78 48,73' -fill "$BALL_B" -draw 'circle 26,80 26,76' \
  -draw 'circle 70,80 70,76' "$out/crown.png"
