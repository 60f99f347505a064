#!/usr/bin/env bash
# Draws the pictures the server serves under its image base URL (prizes, sponsors, bot profiles).
# Run it again only to change them; its output is kept in the repository.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/images"
mkdir -p "$out/prizes" "$out/sponsors" "$out/profiles"
font=DejaVu-Sans-Bold

label() { # file size background foreground text
  convert -size "$2" "xc:$3" -fill "$4" -font "$font" -gravity center -pointsize 28 \
    -annotate 0 "$5" -strip "$1"
}

label "$out/prizes/headphones.png" 256x256 '#2b6cb0' white 'Headphones'
label "$out/prizes/watch.png" 256x256 '#2f855a' white 'Smart Watch'
label "$out/prizes/hamper.png" 256x256 '#b7791f' white 'Gift Hamper'
label "$out/sponsors/northwind.png" 320x96 '#1a202c' '#f6e05e' 'Northwind'
label "$out/sponsors/bluepeak.png" 320x96 '#ebf8ff' '#2c5282' 'Blue Peak'

colours=('#e53e3e' '#dd6b20' '#38a169' '#3182ce' '#805ad5' '#d53f8c')
for i in 1 2 3 4 5 6; do
  convert -size 128x128 xc:none -fill "${colours[$((i - 1))]}" -draw 'circle 64,64 64,4' \
    -fill white -font "$font" -gravity center -pointsize 44 -annotate 0 "B$i" -strip "$out/profiles/bot-$i.png"
done
