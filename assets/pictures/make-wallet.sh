# Pictures of the wallet: money, the gift box closed and open with its glow, the scratch card and
# its icon, and the sparks of the effects. Sourced by make.sh, which sets $out, $bold, $font_dir
# and the palette.

MONEY='#2e7d32'
MONEY_DARK='#1b5e20'
GIFT='#c62828'
GIFT_DARK='#8e0000'

# Money: a green coin with a dollar sign, the money label's and the money flight's picture.
convert -size 96x96 xc:none -fill "$MONEY_DARK" -draw 'circle 48,50 48,4' \
  -fill "$MONEY" -draw 'circle 48,46 48,4' \
  -fill none -stroke '#a5d6a7' -strokewidth 3 -draw 'circle 48,46 48,12' \
  -font "$bold" -pointsize 50 -fill white -stroke none -gravity center -annotate +0-2 '$' \
  "$out/money.png"

# A spark: a white four-pointed star with a soft halo; effects tint it.
convert -size 64x64 xc:none -fill '#ffffff50' -draw 'circle 32,32 32,18' \
  -fill white -draw 'polygon 32,2 37,27 62,32 37,37 32,62 27,37 2,32 27,27' "$out/sparkle.png"

# A glow behind an opening gift: gold fading to nothing.
convert -size 256x256 radial-gradient:'#ffe082ff-#ffe08200' "$out/glow.png"

# The gift box: red with a gold ribbon and bow; open, its lid lifted and light coming out.
gift_body=(-fill "$GIFT_DARK" -draw 'roundrectangle 44,118 212,246 10,10'
  -fill "$GIFT" -draw 'roundrectangle 44,112 212,238 10,10'
  -fill "$GOLD" -draw 'rectangle 116,112 140,238')
convert -size 256x256 xc:none "${gift_body[@]}" \
  -fill "$GIFT_DARK" -draw 'roundrectangle 30,86 226,124 10,10' \
  -fill "$GIFT" -draw 'roundrectangle 30,80 226,118 10,10' \
  -fill "$GOLD" -draw 'rectangle 116,80 140,118' \
  -fill "$GOLD" -stroke "$GOLD_DARK" -strokewidth 3 \
  -draw 'ellipse 100,62 30,18 0,360' -draw 'ellipse 156,62 30,18 0,360' -draw 'circle 128,70 128,56' \
  "$out/gift_box.png"
convert -size 256x256 xc:none \
  -fill '#fff8e1a0' -draw 'polygon 70,112 186,112 240,0 16,0' \
  "${gift_body[@]}" \
  -fill "$GIFT_DARK" -draw 'polygon 22,58 214,20 222,52 30,92' \
  -fill "$GIFT" -draw 'polygon 22,52 214,14 220,44 28,84' \
  -fill "$GOLD" -draw 'polygon 106,34 130,30 136,62 112,66' \
  "$out/gift_box_open.png"

# The scratch card: a gold frame around a purple card, its title at the top and the place for
# the foil below it; the prize is written there by the scene.
convert -size 600x360 xc:none -fill '#00000050' -draw 'roundrectangle 6,10 597,357 30,30' \
  -fill "$GOLD" -stroke "$GOLD_DARK" -strokewidth 4 -draw 'roundrectangle 3,3 590,350 28,28' \
  -fill "$DUSK" -stroke none -draw 'roundrectangle 18,18 575,335 20,20' \
  -fill "$CARD_PAPER" -draw 'roundrectangle 40,92 553,315 14,14' \
  -font "$bold" -pointsize 44 -fill white -gravity north -annotate +0+24 'SCRATCH & WIN' \
  "$out/scratch_card.png"

# The scratch cards' icon of the account bar: a small card with a worn foil and a coin.
convert -size 96x96 xc:none -fill "$GOLD_DARK" -draw 'roundrectangle 6,18 90,82 10,10' \
  -fill "$DUSK" -draw 'roundrectangle 10,22 86,78 8,8' \
  -fill '#b0b4bd' -draw 'roundrectangle 18,38 78,70 6,6' \
  -fill "$GOLD" -stroke "$GOLD_DARK" -strokewidth 2 -draw 'circle 40,54 40,44' \
  "$out/cards_icon.png"
