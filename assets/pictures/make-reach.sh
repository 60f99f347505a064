# The pictures of reaching players: the inbox's bell. Sourced by make.sh, which sets $out and the
# palette.

# The bell that opens the notification inbox: a white bell on the blue button.
convert -size 96x96 xc:none -fill "$BUTTON_BLUE" -draw 'roundrectangle 2,2 93,93 22,22' \
  -fill white -draw 'path "M 48,16 Q 28,16 28,42 L 28,58 L 18,70 L 78,70 L 68,58 L 68,42 Q 68,16 48,16 Z"' \
  -draw 'circle 48,78 48,70' -draw 'circle 48,14 48,10' \
  "$out/bell.png"
