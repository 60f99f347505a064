#!/usr/bin/env bash
# Draws the bot profile pictures the server serves under its image base URL. Run it again only to
# change them; its output is kept in the repository. The prize and sponsor pictures are drawn by
# assets/prizes/make.sh (scripts/make-assets) and served from assets/generated/prizes.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/images"
mkdir -p "$out/profiles"
font=DejaVu-Sans-Bold

colours=('#e53e3e' '#dd6b20' '#38a169' '#3182ce' '#805ad5' '#d53f8c')
for i in 1 2 3 4 5 6; do
  convert -size 128x128 xc:none -fill "${colours[$((i - 1))]}" -draw 'circle 64,64 64,4' \
    -fill white -font "$font" -gravity center -pointsize 44 -annotate 0 "B$i" -strip "$out/profiles/bot-$i.png"
done
