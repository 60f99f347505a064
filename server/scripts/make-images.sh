#!/usr/bin/env bash
# Draws the bot profile pictures the server serves under its image base URL. Run it again only to
# change them; its output is kept in the repository. The prize and sponsor pictures are drawn by
# assets/prizes/make.sh (scripts/make-assets) and served from assets/generated/prizes.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/images"
mkdir -p "$out/profiles"
font=DejaVu-Sans-Bold

# Bot players' pictures: a head and shoulders on a square of colour, opaque, since the client
# keeps pictures as JPEG. Odd numbers are drawn with long hair, even ones with short hair, as the
# bots' names alternate.
backgrounds=('#fed7d7' '#c6f6d5' '#feebc8' '#bee3f8' '#e9d8fd' '#fefcbf')
skins=('#f6d5b8' '#c68642' '#ffdbac' '#8d5524' '#f1c27d' '#e0ac69')
hairs=('#4a2c2a' '#1a1a1a' '#b7791f' '#2d1b12' '#c53030' '#5a3825')
shirts=('#d53f8c' '#2b6cb0' '#805ad5' '#2f855a' '#dd6b20' '#2c5282')
for i in 1 2 3 4 5 6; do
  k=$((i - 1))
  args=(-size 192x192 "xc:${backgrounds[$k]}")
  if ((i % 2 == 1)); then
    args+=(-fill "${hairs[$k]}" -draw 'ellipse 96,92 56,62 0,360')
  fi
  args+=(-fill "${shirts[$k]}" -draw 'ellipse 96,196 72,58 180,360'
    -fill "${skins[$k]}" -draw 'rectangle 84,120 108,146' -draw 'circle 96,84 96,38'
    -fill "${hairs[$k]}" -draw 'ellipse 96,60 48,26 180,360'
    -fill '#2d3748' -draw 'circle 80,86 80,81' -draw 'circle 112,86 112,81'
    -fill none -stroke '#2d3748' -strokewidth 4 -draw 'arc 80,96 112,118 20,160')
  convert "${args[@]}" -strip "$out/profiles/bot-$i.png"
done
