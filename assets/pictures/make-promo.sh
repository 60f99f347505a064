# Pictures of the themes and adverts that the client itself shows: the seasonal decoration over
# the lobby and the close and skip buttons of the advert pages. Sourced by make.sh, which sets
# $out, $bold, $font_dir and the palette.

# A snowman with a red scarf and a hat, 160x200, on no background.
convert -size 160x200 xc:none \
  -fill white -stroke '#9fb6c8' -strokewidth 3 -draw 'circle 80,145 80,95' -draw 'circle 80,75 80,40' \
  -fill '#1a1a1a' -stroke none -draw 'rectangle 52,28 108,36' -draw 'rectangle 62,0 98,30' \
  -fill '#c62828' -draw 'rectangle 62,20 98,27' -draw 'roundrectangle 50,100 110,110 4,4' \
  -draw 'rectangle 92,104 102,135' \
  -fill '#1a1a1a' -draw 'circle 68,68 68,64' -draw 'circle 92,68 92,64' \
  -fill '#ef6c00' -draw 'polygon 80,76 80,84 104,80' \
  -fill '#1a1a1a' -draw 'circle 80,130 80,126' -draw 'circle 80,150 80,146' -draw 'circle 80,170 80,166' \
  "$out/xmas_snowman.png"

# The round close button of an advert page: a white cross on a dark disc.
convert -size 96x96 xc:none -fill '#202020e0' -stroke white -strokewidth 4 -draw 'circle 48,48 48,6' \
  -stroke white -strokewidth 9 -draw 'line 32,32 64,64' -draw 'line 64,32 32,64' "$out/ad_close.png"

# The low-coin indicator beside the lobby's coins: a play mark on an orange disc with a coin,
# 96x96: a video pays coins.
convert -size 96x96 xc:none -fill '#e65100' -stroke '#ffb74d' -strokewidth 4 -draw 'circle 48,48 48,4' \
  -fill white -stroke none -draw 'polygon 36,26 36,70 72,48' \
  -fill '#ffc107' -stroke '#c68a00' -strokewidth 2 -draw 'circle 72,72 72,58' "$out/free_coins.png"
